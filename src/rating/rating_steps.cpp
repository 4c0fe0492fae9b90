#include "rating/rating_steps.h"

#include "common/numeric.h"
#include "rating/break_charges.h"
#include "rating/discount_levels.h"
#include "rating/fak.h"
#include "rating/freight_classes.h"
#include "rating/rate_table.h"
#include "tariffdata/lanes.h"
#include "tariffdata/points.h"

namespace quotiva {

namespace {

// The class each line is rated at before any FAK profile: the density's class when both ends
// are in Canada, else the class box's number in its shortest text ("77.5", "100").
void SetLineClasses(QuoteState& q) {
    if (IsCanadaToCanada(q)) {
        // A line without a density carries no weight and keeps its class.
        for (auto& line : q.Lines)
            if (!line.Density.empty()) line.Class = DensityToClass(line.Density, q.GridCode);
        return;
    }
    for (auto& line : q.Lines) line.Class = ShortestText(Val(line.ClassBox));
}

}  // namespace

RatingOptions RatingOptions::Bill(std::optional<std::string> specialDiscount) {
    RatingOptions o;
    o.classesFromEntries = false;
    o.discountForAll = std::move(specialDiscount);
    return o;
}

void PrepareLane(TariffData& td, QuoteState& q, const RatingOptions& options) {
    q.GstAmount = 0;
    q.QstAmount = 0;
    q.HstAmount = 0;
    q.HstAmount2 = 0;
    q.TaxAmount5 = 0;
    q.TaxAmount6 = 0;

    if (options.classesFromEntries) SetLineClasses(q);
    if (options.fakProfile) SelectFakProfile(td, q);
    ReadGridLine(td, q, q.GridCode);
    SetLaneFlags(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
    q.MinChargeApplies = false;
    LoadDiscountLevels(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
    if (options.discountForAll)
        for (auto& pct : q.DiscountPct) pct = *options.discountForAll;
}

void RateShipment(TariffData& td, QuoteState& q, const RatingOptions& options) {
    PrepareLane(td, q, options);
    ComputeBreakCharges(q);
}

ClassCellRates RateClassCells(TariffData& td, QuoteState& q, float classPct) {
    RatingOptions bareClass;
    bareClass.classesFromEntries = false;
    bareClass.fakProfile = false;
    PrepareLane(td, q, bareClass);
    // The sheet's cells are the rate table's net cells, at lane factors of 1 whatever the lane's.
    ClassCellRates rates{};
    for (int c = 0; c < kBreakCount; ++c)
        rates[static_cast<std::size_t>(c)] =
            Val(RateTableCell(q, static_cast<std::int16_t>(c), classPct, 1, 1, 1));
    return rates;
}

}  // namespace quotiva
