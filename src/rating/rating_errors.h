#pragma once
// Error numbers of what the rating engine refuses to rate. They travel in DataError like the
// table layer's numbers, so the windows report them the same way (number and description), and
// lie outside the database engine's and the file layer's ranges.

namespace quotiva {

enum RatingErrorNumber : int {
    // The lane's discount program has no row for the zone, region and direction it needs (a
    // state missing from a shipping location's region map gives region 0, or a row was deleted).
    // The description names the zone, region and direction.
    kErrNoDiscountRow = 20001,
    // A shipment of 100,000 lb or more: no weight-break column holds it.
    kErrShipmentTooHeavy = 20002,
};

// The heaviest total the weight-break columns can rate is one pound below this.
constexpr int kWeightLimitPounds = 100000;

}  // namespace quotiva
