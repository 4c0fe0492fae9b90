#include "common/cents.h"

#include <cmath>
#include <limits>

namespace quotiva {

namespace {

// Whether the exact product 100a lies below b. A double's 53 significant bits times the 5 of
// 100 (25 times 4) fit the 64 of the x87 extended type exactly, where there is one; elsewhere
// fma rounds the exact 100a - b once, which keeps its sign. (The fma of the C library is a call
// that costs far more than its arithmetic, as a quote rounds to cents many times.)
inline bool ExactProductBelow(double a, double b) {
    if constexpr (std::numeric_limits<long double>::digits >= 58)
        return static_cast<long double>(a) * 100.0L < static_cast<long double>(b);
    else
        return std::fma(a, 100.0, -b) < 0;
}

}  // namespace

bool ExactCents(double v, std::int64_t& cents) {
    if (!std::isfinite(v)) return false;
    const double a = std::fabs(v);
    if (!(a < kExactCentsLimit)) return false;
    // n cents is right when n - 1/2 <= 100a < n + 1/2 (a half goes up, away from zero). The
    // rounded product gives n or a neighbour; the exact product 100a decides between them,
    // compared with n -/+ 1/2 (exact doubles below the limit).
    double n = std::floor(a * 100.0 + 0.5);
    if (ExactProductBelow(a, n - 0.5)) n -= 1;
    else if (!ExactProductBelow(a, n + 0.5)) n += 1;
    const auto whole = static_cast<std::int64_t>(n);
    cents = v < 0 ? -whole : whole;
    return true;
}

}  // namespace quotiva
