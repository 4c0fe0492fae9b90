/*
 * Chains rating and layout, with q carrying the break results from one to the other.
 */
#include "rating/quote_run.h"

#include "rating/quote_layout.h"
#include "rating/rating_steps.h"

namespace quotiva {

void RateQuote(TariffData& td, QuoteState& q) {
    RateShipment(td, q, RatingOptions::Quote());
}

void RunQuote(TariffData& td, const SettingsStore& settings, QuoteState& q, QuoteGrid& grid,
              QuoteUi& ui) {
    // If this raises DataError, ShowQuote never clears grid, which keeps its earlier rows.
    RateQuote(td, q);
    ShowQuote(td, settings, q, grid, ui, QuoteOf::MainWindowShipment);
}

}  // namespace quotiva
