#include "common/cents.h"

#include <cmath>

namespace quotiva {

bool ExactCents(double v, std::int64_t& cents) {
    if (!std::isfinite(v)) return false;
    const double a = std::fabs(v);
    if (!(a < kExactCentsLimit)) return false;
    // n cents is right when n - 1/2 <= 100a < n + 1/2 (a half goes up, away from zero). The
    // rounded product gives n or a neighbour; fma(a, 100, -b) rounds the exact 100a - b once, so
    // its sign is the exact comparison's (b = n -/+ 1/2 is an exact double below the limit).
    double n = std::floor(a * 100.0 + 0.5);
    if (std::fma(a, 100.0, -(n - 0.5)) < 0) n -= 1;
    else if (std::fma(a, 100.0, -(n + 0.5)) >= 0) n += 1;
    const auto whole = static_cast<std::int64_t>(n);
    cents = v < 0 ? -whole : whole;
    return true;
}

}  // namespace quotiva
