/*
 * Converts between latitude and longitude in degrees and unit vectors, averages such vectors, and
 * measures miles on a spherical Earth. Angles become radians on the way in and degrees again in
 * FromUnit; RoadMiles scales the great-circle result.
 */
#include "geo.h"

#include <cmath>

namespace quotiva::sampledata {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthRadiusMiles = 3958.8;
// Freight roads wander; 18 % over the straight line is the usual rule of thumb.
constexpr double kRoadDetour = 1.18;
double rad(double deg) { return deg * kPi / 180.0; }
}  // namespace

UnitVector ToUnit(GeoPoint p) {
    const double la = rad(p.lat), lo = rad(p.lon);
    return {std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
}

GeoPoint FromUnit(UnitVector v) {
    return {std::atan2(v.z, std::hypot(v.x, v.y)) * 180.0 / kPi, std::atan2(v.y, v.x) * 180.0 / kPi};
}

UnitVector Normalised(UnitVector m) {
    const double n = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
    // Opposite points can cancel to a zero sum, and an empty list given to MeanOf leaves one;
    // dividing by it would give NaN.
    if (n > 0) {
        m.x /= n;
        m.y /= n;
        m.z /= n;
    }
    return m;
}

UnitVector MeanOf(const std::vector<UnitVector>& points) {
    UnitVector m;
    for (const auto& p : points) {
        m.x += p.x;
        m.y += p.y;
        m.z += p.z;
    }
    return Normalised(m);
}

double GreatCircleMiles(GeoPoint a, GeoPoint b) {
    const double dLat = rad(b.lat - a.lat), dLon = rad(b.lon - a.lon);
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(rad(a.lat)) * std::cos(rad(b.lat)) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can push h just above 1 for nearly opposite points, where asin would return NaN.
    return 2 * kEarthRadiusMiles * std::asin(std::sqrt(std::fmin(1.0, h)));
}

double RoadMiles(GeoPoint a, GeoPoint b) { return GreatCircleMiles(a, b) * kRoadDetour; }

}  // namespace quotiva::sampledata
