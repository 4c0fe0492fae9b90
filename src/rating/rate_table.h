#pragma once
// The rate table of a lane: the rate of every class (or, between two Canadian points, of every
// density bracket) in each of the eleven weight-break columns, gross or net of the lane's
// discount percentages. The rate table window shows these rows; the rate sheet rates its
// cells the same way.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tariffdata/quote_state.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

// The upper density bound of a class's bracket (".99" for 400 ... "99.99" for 50); "" for a
// class with no bracket of its own.
std::string DensityRangeForClass(const std::string& cls);

// One cell: the column's grid rate (the minimum charge for column 0, else per hundredweight at
// the class percentage), net of the column's discount when `net` is not 0, then scaled by the two
// lane factors, each step rounded to cents. Dollars with two decimals, no sign or separators.
std::string RateTableCell(const QuoteState& q, std::int16_t column, float classPct,
                          float laneFactorA, float laneFactorB, std::uint8_t net);

// One row of the table: its class ("77.5") or, between two Canadian points, the upper bound of
// its density bracket ("22.49"), and its eleven cells.
struct RateTableRow {
    std::string label;
    std::array<std::string, kBreakCount> cells;
};

// The rows of the lane rated in `q` (grid line, lane factors and discounts read), gross when
// `net` is 0, net otherwise: one per class of the class list in its order; between two Canadian
// points one per density bracket, each cell at the class its bound density rates at on the lane,
// and none for the classes no bracket rates at.
std::vector<RateTableRow> RateTableRows(const TariffData& td, const QuoteState& q,
                                        std::uint8_t net);

}  // namespace quotiva
