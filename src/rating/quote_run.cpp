#include "rating/quote_run.h"

#include "common/numeric.h"
#include "rating/break_charges.h"
#include "rating/discount_levels.h"
#include "rating/fak.h"
#include "rating/freight_classes.h"
#include "rating/quote_layout.h"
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

void RateQuote(TariffData& td, QuoteState& q) {
    q.GstAmount = 0;
    q.QstAmount = 0;
    q.HstAmount = 0;
    q.HstAmount2 = 0;
    q.TaxAmount5 = 0;
    q.TaxAmount6 = 0;

    SetLineClasses(q);
    SelectFakProfile(td, q);
    ReadGridLine(td, q, q.GridCode);
    SetLaneFlags(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
    q.MinChargeApplies = false;
    LoadDiscountLevels(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
    q.Break.LineChargeSum = 0;
    ComputeBreakCharges(q, 0);
}

void RunQuote(TariffData& td, const SettingsStore& settings, QuoteState& q, QuoteGrid& grid,
              QuoteUi& ui) {
    RateQuote(td, q);
    ShowQuote(td, settings, q, grid, ui, 0);
}

}  // namespace quotiva
