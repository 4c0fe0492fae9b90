#pragma once
// The quote's rows: turns the weight-break results into the quote grid the quote window shows
// and the printed quote reads.

#include <cstdint>

#include "rating/quote_grid.h"
#include "rating/quote_ui.h"
#include "tariffdata/quote_state.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

// Lays the rated quote out in `grid`, starting from a clean grid: the line rows with the minimum
// charge, "Rated as", deficit and totals rows, the discount and net-charge rows, the add-ons
// (accessorials, security fee, fuel surcharge, guaranteed service, Canadian taxes), the offshore
// rows and the marquee. Sets RatedBreak, QuoteRow (the last row written), QuoteTotal (the land
// total) and MarqueeText. Mode 0 for a quote, 1 for a bill of lading. Asks `ui` for the C.O.D.
// amount and shows its notices; an Alaska point without air service for the shipment gets a
// message and a grid marked not Complete, without a total.
void ShowQuote(TariffData& td, const SettingsStore& settings, QuoteState& q, QuoteGrid& grid,
               QuoteUi& ui, std::uint8_t mode);

}  // namespace quotiva
