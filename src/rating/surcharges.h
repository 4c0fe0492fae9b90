#pragma once
// Everything charged on top of the line-haul net charge, each as a row of the quote followed by a
// running subtotal: accessorial services, the cross-border security fee, the fuel surcharge and
// the guaranteed service; then the Canadian sales taxes of a Canada-to-Canada quote.

#include <cstdint>

#include "rating/quote_grid.h"
#include "rating/quote_ui.h"
#include "tariffdata/quote_state.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

// The fee on a quote with one end in Canada and the other in the United States.
constexpr float kSecurityFee = 8.00f;

// Writes the add-on rows below `row` (updated to the last row written) and leaves the land total
// in QuoteTotal and the tax amounts set. The fuel surcharge is read from the settings each time.
void AddQuoteSurchargesAndTotals(TariffData& td, const SettingsStore& settings, QuoteState& q,
                                 QuoteGrid& grid, QuoteUi& ui, float netCharge, int& row);
// On a Canada-to-Canada quote: rounds `total` to cents and sets GST, QST and HST for the
// provinces of the two ends. Elsewhere it changes nothing.
void AddCanadianSalesTaxes(QuoteState& q, float& total);
// On a Canada-to-Canada quote: writes the tax rows and the total with taxes below the last
// subtotal row (or below QuoteRow when there is none), advancing QuoteRow.
void ShowCanadianTaxes(QuoteState& q, QuoteGrid& grid);

// The caption of the Canadian-funds row, followed by the exchange rate as the user set it.
inline constexpr const char* kCanadianFundsTitle = "Charges in Canadian Funds at exchange rate of ";
// An offshore quote's total holds only the land charges; its row says so.
inline constexpr const char* kCanadianLandFundsTitle =
    "Land Charges in Canadian Funds at exchange rate of ";

// What asking for a quote's total in Canadian funds came to.
enum class CanadianFundsResult : std::uint8_t {
    Shown,            // the row was written
    AlreadyCanadian,  // a Canada-to-Canada quote is priced in Canadian dollars already
    RateNotSet,       // the exchange rate is at par or below, which means it was never set
};

// Writes the quote's total in Canadian funds on the row below QuoteRow, advancing QuoteRow: the
// total as shown (to the cent, which it becomes) times the user's exchange rate. The rate's text
// is recorded in td.settings whatever the result. Raises DataError naming the setting when the
// rate is not a plain number in range.
CanadianFundsResult ShowCanadianFunds(TariffData& td, const SettingsStore& settings, QuoteState& q,
                                      QuoteGrid& grid);

// Whether `row` of `grid` is a Canadian-funds row.
bool IsCanadianFundsRow(const QuoteGrid& grid, int row);

}  // namespace quotiva
