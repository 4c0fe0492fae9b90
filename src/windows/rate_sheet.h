#pragma once
// The Canadian rate sheet without its window: the rows of a sheet (one origin base city, many
// destination base cities, one density, rated as a quote rates them), their pages laid out at tab
// columns, and the texts of the destination column. The window (rate_sheet_window.h) only moves
// its selection here and shows what comes back.
//
// The sheet works on the caller's own QuoteState: the main window's quote is never rated into.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/tab_output.h"
#include "tariffdata/quote_state.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

// Rows a printed page holds.
constexpr int kRateSheetRowsPerPage = 32;

// The texts a sheet is printed with.
inline constexpr const char* kNoOriginText = "You did not specify an Origin City.  Please try again.";
inline constexpr const char* kNoDestinationText =
    "You did not specify any destination cities.  Please try again.";
inline constexpr const char* kNoDensityText = "You did not specify a density.  Please try again.";
inline constexpr const char* kDataEntryErrorTitle = "Data Entry Error";
inline constexpr const char* kNoServiceText = "No service";

// One row of the work table "canada rate sheet": net rates of the eleven weight-break columns
// (minimum charge in dollars, the others per hundredweight); none for a lane without service.
struct RateSheetRow {
    std::string originCity;
    std::string destCity;
    std::string orig;
    std::string dest;
    std::optional<std::array<float, kBreakCount>> rates;
};

// A base-city item ("Calgary, AB"): the city (text before the first comma) and the province (the
// last two characters of the trimmed item).
std::string ItemCity(const std::string& item);
std::string ItemProvince(const std::string& item);

// The density box's text ("##.#"), its whole part right-aligned: "9 .9", as the box shows 9.9
// typed from its left, becomes " 9.9". With `complete` (the user has left the box) a missing
// decimal or whole digit becomes 0 ("9 . " -> " 9.0"); without it (the point was just typed) the
// decimal place stays open. A box without any digit gives "".
std::string DensityBoxText(const std::string& shown, bool complete);
// Whether a density box's text is a density a sheet can be rated at: above 0.
bool IsSheetDensity(const std::string& shown);

// The destination column's text: shorter than 19 characters whole; else cut before the first
// comma when it stands at position 17 or earlier, else to 17 characters.
std::string CanTrim(const std::string& text);
// The amount with two decimals ("12.5" -> "12.50", "12" -> "12.00"), blanks before it up to
// `width`; a longer text stays as it is.
std::string FormatAmountRight(std::int16_t width, const std::string& amount);

// The list items of the base cities, in the order of basezone00's current index.
std::vector<std::string> BaseCityItems(TariffData& td);

// Empties the work table and fills it with one row per destination item, in order, rated from
// the origin item at the density: for each destination the points are set as Canadian base
// zones (or the shipping location in that zone), the lane read, the lane flags set and the
// discount levels loaded as a quote does, and each column is the rate table's net cell at the
// density's class with lane factors 1. One transaction: a destination that cannot be rated (a
// city the point tables lack, a zone without lane) raises DataError naming it and leaves the
// work table empty; so does a density that is not above 0 (kErrBadFormat), before anything is
// written. Leaves basezone00 on its "bypostcode" index.
void MakeCanadaRateSheet(TariffData& td, QuoteState& q, const std::string& originItem,
                         const std::vector<std::string>& destItems, const std::string& density);

// The work table's rows, in the order they were added.
std::vector<RateSheetRow> ReadRateSheetRows(TariffData& td);
// Deletes every row of the work table.
void EmptyRateSheetTable(TariffData& td);

// The cities and towns a destination's base zone covers: "City, PR" items of can_cities, then
// of can_rural. Leaves basezone00 on its "bycityname" index. Raises DataError naming the item
// when basezone00 does not hold it.
std::vector<std::string> ListCdnCitiesInZone(TariffData& td, const std::string& item);

// The layout of the sheet's pages.
void PrintColumnHeads(TabOutput& out, std::uint8_t truckload);
void PrintRateRow(TabOutput& out, const RateSheetRow& row, std::uint8_t truckload);
// Every page of the rows, 32 rows to a page, each with the picture, the title, the origin, the
// column heads, its rows and the footer with the effective date and the page number.
void PrintRateSheetPages(TabOutput& out, const std::vector<RateSheetRow>& rows,
                         std::uint8_t truckload, const std::string& effectiveDate,
                         const std::string& picturePath);

}  // namespace quotiva
