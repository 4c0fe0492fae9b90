#pragma once
// The Canadian rate sheet's printed form: the rows (rating/canada_rate_sheet.h makes them) laid
// out on pages at tab columns, the texts of the destination column, and the density box's text.
// The window (rate_sheet_window.h) only moves its selection to the rating and shows what comes
// back.

#include <cstdint>
#include <string>
#include <vector>

#include "common/tab_output.h"
#include "rating/canada_rate_sheet.h"
#include "tariffdata/rate_sheet_table.h"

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

// The density box's text ("##.#"), its whole part right-aligned: "9 .9", as the box shows 9.9
// typed from its left, becomes " 9.9". With `complete` (the user has left the box) a missing
// decimal or whole digit becomes 0 ("9 . " -> " 9.0"); without it (the point was just typed) the
// decimal place stays open. A box without any digit gives "".
std::string DensityBoxText(const std::string& shown, bool complete);
// The destination column's text: shorter than 19 characters whole; else cut before the first
// comma when it stands at position 17 or earlier, else to 17 characters.
std::string CanTrim(const std::string& text);
// The amount with two decimals ("12.5" -> "12.50", "12" -> "12.00"), blanks before it up to
// `width`; a longer text stays as it is.
std::string FormatAmountRight(std::int16_t width, const std::string& amount);

// The layout of the sheet's pages.
void PrintColumnHeads(TabOutput& out, std::uint8_t truckload);
void PrintRateRow(TabOutput& out, const RateSheetRow& row, std::uint8_t truckload);
// Every page of the rows, 32 rows to a page, each with the picture, the title, the origin, the
// column heads, its rows and the footer with the effective date and the page number.
void PrintRateSheetPages(TabOutput& out, const std::vector<RateSheetRow>& rows,
                         std::uint8_t truckload, const std::string& effectiveDate,
                         const std::string& picturePath);

}  // namespace quotiva
