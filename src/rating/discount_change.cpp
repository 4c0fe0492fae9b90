/*
 * Reprices the quote on screen at one typed percentage. Once the entry passes the range check, the
 * charges are computed before the layout runs, because the layout shows their results.
 */
#include "rating/discount_change.h"

#include "common/numeric.h"
#include "rating/break_charges.h"
#include "rating/quote_layout.h"

namespace quotiva {

void ApplyChangedDiscount(TariffData& td, const SettingsStore& settings, QuoteState& q,
                          QuoteGrid& grid, QuoteUi& ui) {
    if (!q.ChangingDiscount || q.MinChargeApplies) return;
    // A blank box reads as 0 and is therefore refused by the lower bound.
    const double v = Val(grid.DiscountBoxText);
    // Below 0.1 also catches a negative entry, which would raise the charges.
    if (v > 99.9 || v < 0.1) {
        ui.ShowMessage("Discount must be between 0.1% and 99.9%.  Please try again.", kMsgNotice,
                       "Data Entry Error");
        grid.DiscountBoxText = q.DiscountPct[q.RatedBreak];
        return;
    }
    // The typed text is stored, not v, because the columns hold text.
    for (int c = 0; c < kBreakCount; ++c) q.DiscountPct[c] = grid.DiscountBoxText;
    ComputeBreakCharges(q);
    ShowQuote(td, settings, q, grid, ui, QuoteOf::MainWindowShipment);
}

}  // namespace quotiva
