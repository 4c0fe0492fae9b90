#pragma once
// The class procedures the rating steps share.

#include <cstdint>
#include <string>

#include "tariffdata/quote_state.h"

namespace quotiva {

// The freight class of a density in pounds per cubic foot; a lane code whose decimal text begins
// with "80" is a dense-freight lane with its own brackets.
std::string DensityToClass(const std::string& density, std::int32_t laneCode);
// The numerically lowest class among the first n lines' rated classes (line 0's when n <= 1).
float LowestLineClass(const QuoteState& q, std::uint8_t n);
// The class the quote shows for a line: its actual class while an FAK profile is in force.
std::string ShownClassForLine(const QuoteState& q, const std::string& cls, std::uint8_t line);

}  // namespace quotiva
