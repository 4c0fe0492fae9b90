/*
 * Turns a density into a freight class and picks the class that a quote's lines are compared or
 * shown by.
 */
#include "rating/freight_classes.h"

#include "common/numeric.h"

namespace quotiva {

namespace {

// Lower bounds (inclusive) of the density brackets, densest first, with the class of each on a
// dense-freight lane and on any other lane.
struct DensityBracket {
    double from;
    const char* denseClass;
    const char* ordinaryClass;
};

// The order matters, because DensityToClass takes the first bracket whose bound the density
// reaches.
constexpr DensityBracket kBrackets[] = {
    {50, "70", "100"},   {35, "77.5", "100"}, {30, "85", "100"},  {22.5, "92.5", "100"},
    {10, "100", "100"},  {8, "110", "110"},   {6, "125", "125"},  {4, "150", "150"},
    {2, "250", "250"},   {1, "300", "300"},
};

bool IsDenseFreightLane(std::int32_t laneCode) {
    // Only the leading digits count: 80 and 8012 match, 180 does not.
    const std::string t = std::to_string(laneCode);
    return t.compare(0, 2, "80") == 0;
}

}  // namespace

std::string DensityToClass(const std::string& density, std::int32_t laneCode) {
    const double pcf = Val(density);
    const bool dense = IsDenseFreightLane(laneCode);
    // At 36 pounds, the 35 bracket gives "77.5" on a dense-freight lane and "100" elsewhere.
    for (const auto& b : kBrackets)
        if (pcf >= b.from) return dense ? b.denseClass : b.ordinaryClass;
    return "400";
}

float LowestLineClass(const QuoteState& q, std::uint8_t n) {
    float lowest = ToSingle(Val(q.Lines[0].Class));
    // A blank class reads as 0 and would win, so n should cover only lines with a class.
    for (int i = 1; i < n && i < kLineCount; ++i) {
        const float c = ToSingle(Val(q.Lines[static_cast<std::size_t>(i)].Class));
        if (c < lowest) lowest = c;
    }
    return lowest;
}

std::string ShownClassForLine(const QuoteState& q, const std::string& cls, std::uint8_t line) {
    if (q.FakApplies && line < kLineCount) return q.Lines[line].ActualClass;
    return cls;
}

}  // namespace quotiva
