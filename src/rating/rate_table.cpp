#include "rating/rate_table.h"

#include <utility>

#include "common/numeric.h"
#include "rating/freight_classes.h"
#include "tariffdata/points.h"

namespace quotiva {

namespace {

// Classes a density table has no row for: no bracket of the density scale rates at them.
bool HasNoDensityRow(const std::string& cls) {
    static const char* const kNone[] = {"70", "77.5", "85", "92.5", "175", "200", "500"};
    for (const char* c : kNone)
        if (cls == c) return true;
    return false;
}

}  // namespace

std::string DensityRangeForClass(const std::string& cls) {
    static const std::pair<double, const char*> kBounds[] = {
        {400, ".99"},  {300, "1.99"}, {250, "3.99"},  {150, "5.99"},  {125, "7.99"}, {110, "9.99"},
        {100, "22.49"}, {65, "29.99"}, {60, "34.99"}, {55, "49.99"}, {50, "99.99"}};
    const double v = Val(cls);
    for (const auto& [c, bound] : kBounds)
        if (v == c) return bound;
    return "";
}

std::string RateTableCell(const QuoteState& q, std::int16_t column, float classPct,
                          float laneFactorA, float laneFactorB, std::uint8_t net) {
    const int c = column;
    double base = q.GridRate[c] / 100.0;
    // The class's share held in single precision, as the engine holds it for its line rates;
    // as a double it would put some cells a cent away from the quote of the same class.
    if (c != 0) base *= ToSingle(classPct / 100.0);
    if (net != 0) base *= 1.0 - Val(q.DiscountPct[c]) / 100.0;
    float v = RoundToCents(base);
    v = RoundToCents(static_cast<double>(v) * laneFactorA);
    v = RoundToCents(static_cast<double>(v) * laneFactorB);
    return FormatFixed2(v);
}

std::vector<RateTableRow> RateTableRows(const TariffData& td, const QuoteState& q,
                                        std::uint8_t net) {
    const bool c2c = IsCanadaToCanada(q);
    std::vector<RateTableRow> rows;
    for (const std::string& cls : td.ClassList) {
        if (c2c && HasNoDensityRow(cls)) continue;
        float classPct = ToSingle(Val(cls));
        RateTableRow row;
        row.label = ShortestText(classPct);
        if (c2c) {
            row.label = DensityRangeForClass(cls);
            classPct = ToSingle(Val(DensityToClass(row.label, q.GridCode)));
        }
        for (int c = 0; c < kBreakCount; ++c)
            row.cells[static_cast<std::size_t>(c)] = RateTableCell(
                q, static_cast<std::int16_t>(c), classPct, q.LaneFactorA, q.LaneFactorB, net);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace quotiva
