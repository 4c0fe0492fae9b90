#pragma once
// The quote run: from the shipment entered in the main window to the quote's rows.

#include "rating/quote_grid.h"
#include "rating/quote_ui.h"
#include "tariffdata/quote_state.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

// Rates the shipment through the rating steps (rating_steps.h) with a quote's options: classes
// (or densities) of the lines, FAK profile, grid line and lane factors, lane flags, discount
// levels and floor, every weight-break column. The caller has verified both points, the lane
// and the lines. Raises DataError for what cannot be rated.
void RateQuote(TariffData& td, QuoteState& q);
// RateQuote, then lays the quote out in `grid`, asking `ui` where the layout needs the user.
// Showing the quote window is the caller's.
void RunQuote(TariffData& td, const SettingsStore& settings, QuoteState& q, QuoteGrid& grid,
              QuoteUi& ui);

}  // namespace quotiva
