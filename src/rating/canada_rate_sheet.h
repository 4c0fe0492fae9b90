#pragma once
// The Canadian rate sheet's rows: one origin base city, many destination base cities, one
// density, each row rated as a quote rates its lane, kept in the work table "canada rate sheet"
// (tariffdata/rate_sheet_table.h) until printed; and the towns of a base zone the sheet's window
// lists. The window (rate_sheet_window.h) gathers the selection, the layout (rate_sheet.h) prints
// the rows.
//
// The sheet works on the caller's own QuoteState: the main window's quote is never rated into.

#include <string>
#include <vector>

#include "tariffdata/quote_state.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

// A base-city item ("Calgary, AB"): the city (text before the first comma) and the province (the
// last two characters of the trimmed item).
std::string ItemCity(const std::string& item);
std::string ItemProvince(const std::string& item);

// Whether a density box's text is a density a sheet can be rated at: above 0.
bool IsSheetDensity(const std::string& shown);

// Empties the work table and fills it with one row per destination item, in order, rated from
// the origin item at the density: for each destination the points are set as Canadian base
// zones (or the shipping location in that zone) and the lane rated through the rating steps
// (grid line, lane flags, discount levels, as a quote rates them), each column the rate table's
// net cell at the density's class with lane factors 1. One transaction: a destination that
// cannot be rated (a city the point tables lack, a zone without lane) raises DataError naming it
// and leaves the work table empty; so does a density that is not above 0 (kErrBadFormat), before
// anything is written. Leaves basezone00 on its "bypostcode" index.
void MakeCanadaRateSheet(TariffData& td, QuoteState& q, const std::string& originItem,
                         const std::vector<std::string>& destItems, const std::string& density);

// The cities and towns a destination's base zone covers: "City, PR" items of can_cities, then
// of can_rural. Leaves basezone00 on its "bycityname" index. Raises DataError naming the item
// when basezone00 does not hold it.
std::vector<std::string> ListCdnCitiesInZone(TariffData& td, const std::string& item);

}  // namespace quotiva
