#pragma once
// Distances on the globe. Lanes, transit days and service-center areas are all decided by
// distance between real coordinates, so the arithmetic lives in one place.

#include <vector>

namespace quotiva::sampledata {

struct GeoPoint {
    double lat = 0;
    double lon = 0;
};

// A point as a unit vector: nearest-point searches and cluster means work on these, where
// "nearest" is simply the largest dot product.
struct UnitVector {
    double x = 0, y = 0, z = 0;
    double dot(const UnitVector& o) const { return x * o.x + y * o.y + z * o.z; }
};

UnitVector ToUnit(GeoPoint p);
GeoPoint FromUnit(UnitVector v);
// The vector scaled to length 1 (the zero vector stays as it is).
UnitVector Normalised(UnitVector v);
// The normalised mean of points (their centroid on the sphere).
UnitVector MeanOf(const std::vector<UnitVector>& points);

double GreatCircleMiles(GeoPoint a, GeoPoint b);
// Highway miles, estimated from the great-circle distance with a fixed detour factor; the tariff
// prices and schedules by road distance.
double RoadMiles(GeoPoint a, GeoPoint b);

}  // namespace quotiva::sampledata
