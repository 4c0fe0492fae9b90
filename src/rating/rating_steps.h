#pragma once
// The rating steps, written once for every caller: the lines' classes, the FAK profile, the
// grid line with its lane factors, the lane flags, the discount levels and the weight-break
// columns, always in this order (the discount levels apply the minimum discounts the lane flags
// just set). A quote, a bill of lading and a row of the Canadian rate sheet differ only in the
// options below.

#include <array>
#include <optional>
#include <string>

#include "tariffdata/quote_state.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

struct RatingOptions {
    // The lines are rated at the classes (or, between Canadian points, the densities) entered
    // in their boxes. Off for a bill, whose lines carry their catalogue classes already.
    bool classesFromEntries = true;
    // The lines' classes go through the FAK profile in force. Off for a rate sheet, which rates
    // one bare class and no lines.
    bool fakProfile = true;
    // Every column's discount once the lane's levels are loaded, as percentage text (a bill's
    // special discount; "" is none). The saved levels stay the lane's.
    std::optional<std::string> discountForAll;
    // A rate sheet rates no shipment: the net rate of one class in every column, at the sheet's
    // own lane factors, instead of the lines' weight-break columns.
    struct ClassCells {
        float classPct = 0;
        float laneFactorA = 1;
        float laneFactorB = 1;
    };
    std::optional<ClassCells> classCells;

    // The main window's quote: the entered classes, the FAK profile, the lane's discounts.
    static RatingOptions Quote() { return {}; }
    // A stored bill: the catalogue's classes, the FAK profile, and with a special discount that
    // discount in every column.
    static RatingOptions Bill(std::optional<std::string> specialDiscount);
    // A rate sheet's row: the net cells of the class at lane factors of 1.
    static RatingOptions SheetRow(float classPct);
};

// The eleven cells of a rate sheet's row, in dollars with two decimals (the minimum charge,
// then per hundredweight).
using ClassCellRates = std::array<double, kBreakCount>;

// Rates `q`, whose points, lane (GridCode, a lane with service) and lines the caller has set.
// Every rating starts without the taxes of an earlier one. Without classCells it fills
// q.Break and MinChargeApplies through ComputeBreakCharges and returns nothing; with them it
// returns the cells and leaves q.Break alone. Raises DataError for what cannot be rated (a
// lane without discount row, a grid file that cannot be read, a shipment of 100,000 lb or more).
std::optional<ClassCellRates> RunRatingSteps(TariffData& td, QuoteState& q,
                                             const RatingOptions& options);

}  // namespace quotiva
