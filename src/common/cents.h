#pragma once
// Whole cents of a binary value by exact arithmetic: the same result as printing the value's
// exact decimal expansion and rounding its third decimal, halves away from zero, without
// building any text. The rating rounds to cents a few dozen times per quote; done through text
// that was most of a quote's arithmetic.

#include <cstdint>

namespace quotiva {

// Magnitudes from this one on are left to the text-based definitions: the arithmetic below is
// exact only while a hundred times the value and its half-cent neighbours are exact doubles.
constexpr double kExactCentsLimit = 4.0e13;

// Sets `cents` to v rounded to whole cents, halves away from zero, as a signed count (a value
// that rounds to no cent gives 0, whatever its sign), and returns true. Returns false, leaving
// `cents` alone, for a value that is not finite or not below kExactCentsLimit in magnitude.
bool ExactCents(double v, std::int64_t& cents);

}  // namespace quotiva
