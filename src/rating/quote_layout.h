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

// Whose quote is laid out: the main window's shipment, whose window steps aside for the quote
// window (unless a changed discount is laid out again), or a stored bill of lading, whose window
// stays.
enum class QuoteOf : std::uint8_t { MainWindowShipment, BillOfLading };

// Lays the rated quote out in `grid`, starting from a clean grid: the line rows with the minimum
// charge, "Rated as", deficit and totals rows, the discount and net-charge rows, the add-ons
// (accessorials, security fee, fuel surcharge, guaranteed service, Canadian taxes), the offshore
// rows and the marquee. Sets RatedBreak, QuoteRow (the last row written), QuoteTotal (the land
// total) and MarqueeText. Asks `ui` for the C.O.D. amount and shows its notices; an Alaska point
// without air service for the shipment gets a message and a grid marked not Complete, without a
// total.
void ShowQuote(TariffData& td, const SettingsStore& settings, QuoteState& q, QuoteGrid& grid,
               QuoteUi& ui, QuoteOf of);

}  // namespace quotiva
