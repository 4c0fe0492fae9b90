#pragma once
// Trying another discount percentage on the quote on screen.

#include "rating/quote_grid.h"
#include "rating/quote_ui.h"
#include "tariffdata/quote_state.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

// The discount-change window's OK: the percentage it wrote into grid.DiscountBoxText goes into
// every weight-break column, the columns are computed again and the quote is laid out again on
// the open window. Only while ChangingDiscount is set and the minimum charge was not raised to
// the floor. A percentage outside 0.1 to 99.9 is refused with a message, and the box gets the
// quoted column's percentage back. The stored discount program is not changed.
void ApplyChangedDiscount(TariffData& td, const SettingsStore& settings, QuoteState& q,
                          QuoteGrid& grid, QuoteUi& ui);

}  // namespace quotiva
