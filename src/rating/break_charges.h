#pragma once
// The charges of every weight-break column with deficit weight, and the cheapest column.

#include <cstdint>
#include <string>

#include "tariffdata/quote_state.h"

namespace quotiva {

// Fills q.Break (and MinChargeApplies) from the lines, the grid line, the lane factors, the
// discount percentages and the floor; a quote and a bill of lading are priced alike. Every result
// is cleared first: columns outside the natural..last range, and column 0 from 2,000 lb, read
// as 0. Raises DataError kErrShipmentTooHeavy (rating_errors.h) for a total of 100,000 lb or
// more, which has no column; the results are then left clear.
void ComputeBreakCharges(QuoteState& q);
// The column to quote: the cheapest rated column, or 0 when the minimum charge applies.
std::uint8_t LowestChargeBreak(const QuoteState& q);
// The charge less the column's discount, as "#0.00" text.
std::string NetAfterBreakDiscount(const QuoteState& q, float charge, std::uint8_t column);
float MaxSingle(float a, float b);
float MinSingle(float a, float b);

}  // namespace quotiva
