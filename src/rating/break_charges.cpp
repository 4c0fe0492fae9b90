#include "rating/break_charges.h"

#include <cstdint>

#include "common/numeric.h"
#include "rating/freight_classes.h"
#include "rating/rating_errors.h"
#include "tariffdata/data_error.h"

namespace quotiva {

namespace {

// Upper bounds (exclusive) of the natural columns 1 to 10.
constexpr std::int32_t kNaturalBound[10] = {500,   1000,  2000,  5000,  10000,
                                            15000, 20000, 25000, 30000, kWeightLimitPounds};
// The weight of columns 2 to 10: a heavier column charges the missing weight up to it.
constexpr float kColumnWeight[kBreakCount] = {0,     0,     500,   1000,  2000, 5000,
                                              10000, 15000, 20000, 25000, 30000};
// Below this total the minimum charge is priced and may be quoted.
constexpr std::int32_t kMinChargeLimit = 2000;

// The rate per 100 lb of a class in a column: the class-100 rate scaled by the class, then by
// each lane factor, in cents at every step.
float ClassRate(const QuoteState& q, int column, float cls) {
    const float classShare = ToSingle(cls / 100.0);
    float r = RoundToCents(q.GridRate[static_cast<std::size_t>(column)] / 100.0 * classShare);
    r = RoundToCents(static_cast<double>(q.LaneFactorA) * r);
    return RoundToCents(static_cast<double>(q.LaneFactorB) * r);
}

// The column's discount and net charge once its gross charge is known. A shipment of several
// lines rounds the discount first without the small addend.
void DiscountColumn(QuoteState& q, int c, bool oneLine) {
    BreakResults& b = q.Break;
    const double pct = Val(q.DiscountPct[static_cast<std::size_t>(c)]);
    float d = RoundToCents(static_cast<double>(b.GrossCharge[c]) * pct / 100,
                           oneLine ? 0.00001 : 0.0);
    d = RoundToCents(d);
    b.DiscountAmount[c] = d;
    b.NetCharge[c] = RoundToCents(static_cast<double>(b.GrossCharge[c]) - d, 0.0);
}

void PriceMinimumCharge(QuoteState& q) {
    BreakResults& b = q.Break;
    float x = static_cast<float>(q.GridRate[0]);
    x = RoundToCents(static_cast<double>(q.LaneFactorA) * x);
    x = RoundToCents(static_cast<double>(q.LaneFactorB) * x);
    b.GrossCharge[0] = RoundToCents(x / 100.0);
    const float share = ToSingle(Val(q.DiscountPct[0]) / 100 * b.GrossCharge[0]);
    b.DiscountAmount[0] = RoundToCents(share);
    b.NetCharge[0] = ToSingle(static_cast<double>(b.GrossCharge[0]) - b.DiscountAmount[0]);
    const double floor = Val(q.LaneFloor);
    if (floor > 0 && floor > b.NetCharge[0]) {
        b.NetCharge[0] = ToSingle(floor);
        q.MinChargeApplies = true;
    }
}

}  // namespace

void ComputeBreakCharges(QuoteState& q) {
    // Every result starts clear, so no column outside this rating's range can show another
    // shipment's numbers, and a refused shipment leaves nothing of the previous one behind.
    q.Break = BreakResults{};
    q.MinChargeApplies = false;
    BreakResults& b = q.Break;

    float cls[kLineCount];
    std::int32_t weight[kLineCount] = {};
    std::int64_t total = 0;
    for (int i = 0; i < kLineCount; ++i) cls[i] = ToSingle(Val(q.Lines[i].Class));
    for (int i = 0; i < kLineCount; ++i) {
        const std::string& text = q.Lines[i].Weight;
        if (text.find_first_not_of(" \t") == std::string::npos) break;
        weight[i] = RoundHalfEven(Val(text));
        total += weight[i];
        ++b.LineCount;
    }

    if (total >= kWeightLimitPounds)
        throw DataError(kErrShipmentTooHeavy,
                        "A shipment of " + std::to_string(total) +
                            " lb cannot be rated: the tariff rates shipments below 100,000 lb.");
    b.TotalWeight = static_cast<std::int32_t>(total);
    int k = 0;
    while (b.TotalWeight >= kNaturalBound[k]) ++k;
    b.NaturalBreak = static_cast<std::uint8_t>(k + 1);
    b.LastBreak = static_cast<std::uint8_t>(b.NaturalBreak + 5 > 10 ? 10 : b.NaturalBreak + 5);

    if (b.TotalWeight < kMinChargeLimit) PriceMinimumCharge(q);

    const bool oneLine = b.LineCount == 1;
    for (int c = b.NaturalBreak; c <= b.LastBreak; ++c) {
        const bool heavier = c > b.NaturalBreak;
        if (oneLine) {
            const float rate = ClassRate(q, c, cls[0]);
            b.LineRate[c][0] = rate;
            if (!heavier) {
                b.GrossCharge[c] = RoundToCents(static_cast<double>(rate) * weight[0] / 100);
            } else {
                b.BreakWeight[c] = kColumnWeight[c];
                b.DeficitWeight[c] = kColumnWeight[c] - static_cast<float>(weight[0]);
                b.LineCharge[c][0] = RoundToCents(static_cast<double>(rate) * weight[0] / 100);
                b.DeficitCharge[c] =
                    RoundToCents(static_cast<double>(b.DeficitWeight[c]) / 100 * rate, 0.0);
                b.GrossCharge[c] = ToSingle(static_cast<double>(b.LineCharge[c][0]) +
                                            b.DeficitCharge[c]);
            }
        } else {
            if (heavier) b.LineChargeSum = 0;
            for (int i = 0; i < b.LineCount; ++i) {
                const float rate = ClassRate(q, c, cls[i]);
                b.LineRate[c][i] = rate;
                b.LineCharge[c][i] = RoundToCents(static_cast<double>(rate) * weight[i] / 100);
                b.LineChargeSum += b.LineCharge[c][i];
            }
            if (heavier) {
                // The missing weight goes at the lowest class of the shipment.
                b.DeficitRate[c] = ClassRate(q, c, LowestLineClass(q, b.LineCount));
                b.DeficitWeight[c] = kColumnWeight[c] - static_cast<float>(b.TotalWeight);
                b.DeficitCharge[c] =
                    RoundToCents(static_cast<double>(b.DeficitWeight[c]) / 100 * b.DeficitRate[c]);
                b.LineChargeSum += b.DeficitCharge[c];
            }
            b.GrossCharge[c] = ToSingle(b.LineChargeSum);
        }
        DiscountColumn(q, c, oneLine);
    }
}

std::uint8_t LowestChargeBreak(const QuoteState& q) {
    const BreakResults& b = q.Break;
    std::uint8_t best = b.NaturalBreak;
    for (int c = b.NaturalBreak; c <= b.LastBreak; ++c)
        if (b.NetCharge[c] < b.NetCharge[best]) best = static_cast<std::uint8_t>(c);
    if (b.TotalWeight < kMinChargeLimit && b.NetCharge[best] < b.NetCharge[0]) return 0;
    return best;
}

std::string NetAfterBreakDiscount(const QuoteState& q, float charge, std::uint8_t column) {
    const double pct = column < q.DiscountPct.size() ? Val(q.DiscountPct[column]) : 0.0;
    float d = 0;
    if (pct > 0) d = ToSingle(static_cast<double>(charge) * pct / 100 + 0.00001);
    return FormatFixed2(ToSingle(static_cast<double>(charge) - d));
}

float MaxSingle(float a, float b) {
    return !(a < b) ? a : b;
}

float MinSingle(float a, float b) {
    return !(a > b) ? a : b;
}

}  // namespace quotiva
