/*
 * Lays out the rows of a rate sheet on printed pages and shapes the short texts that go with it.
 * PrintRateSheetPages drives the printing: it splits the rows into pages and passes each row to
 * PrintRateRow, which shortens the city with CanTrim and formats the rates with FormatAmountRight.
 * Heads and rates take their places from the same tab table, chosen by the truckload flag. Nothing
 * is stored here; the output goes to the TabOutput passed in, and the row and head printers leave
 * their line open for the caller to end.
 */
#include "windows/rate_sheet.h"

#include <array>

#include "common/carrier_info.h"
#include "common/numeric.h"
#include "common/text_rules.h"
#include "rating/printed_quote.h"

namespace quotiva {

namespace {

constexpr std::uint32_t kTitleRgb = 0x0000FF;
constexpr std::uint32_t kTextRgb = 0x000000;

// Tab columns of the rates, minimum charge first: seven columns, or all eleven with truckload.
constexpr std::array<int, 7> kRateTabs{26, 37, 47, 59, 70, 81, 93};
constexpr std::array<int, 11> kTruckloadRateTabs{26, 37, 47, 58, 68, 79, 92, 102, 113, 123, 133};

// The column heads, minimum charge first. Each stands over its column of rates, right-aligned
// with them: placed at head columns of their own, a few columns left of their rates, they drift
// away from them across the sheet, and on the truckload sheet by a whole column.
constexpr const char* kHeads[] = {"M/C",   "L5C",   "500",   "1000",  "2000", "5000",
                                  "10000", "15000", "20000", "25000", "30000"};
// Rates are printed ten characters wide.
constexpr int kRateWidth = 10;

}  // namespace

// A text of 18 characters stays whole, although a longer one is cut to 17 at most. "ABBOTSFORD,
// BRITISH COLUMBIA" has its comma at position 11 and becomes "ABBOTSFORD".
std::string CanTrim(const std::string& text) {
    if (CharCount(text) < 19) return text;
    // This is an offset in bytes, so the limit below is tested on the character count of the text
    // before the comma.
    const std::size_t comma = text.find(',');
    // Position 17 or earlier, counted from 1 in characters.
    if (comma != std::string::npos && CharCount(text.substr(0, comma)) + 1 <= 17)
        return text.substr(0, comma);
    return LeftChars(text, 17);
}

// Collects the digits on either side of the point and rebuilds the text from them, so blanks drop
// out wherever they stood. A text without a point counts as whole digits throughout.
std::string DensityBoxText(const std::string& shown, bool complete) {
    const std::size_t point = shown.find('.');
    std::string whole, decimals;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] < '0' || shown[i] > '9') continue;
        (point == std::string::npos || i < point ? whole : decimals) += shown[i];
    }
    if (whole.empty() && decimals.empty()) return "";
    if (complete) {
        if (whole.empty()) whole = "0";
        if (decimals.empty()) decimals = "0";
    }
    if (whole.size() < 2) whole.insert(0, 2 - whole.size(), ' ');
    // Only the first decimal is kept. An open decimal place is written as a blank, so "9" without
    // `complete` becomes " 9. ".
    return whole + "." + (decimals.empty() ? std::string(" ") : decimals.substr(0, 1));
}

// Goes by the place of the point alone; no number is parsed or rounded. "12.5" has its point two
// places from the end, so one zero is added, and at width 10 five blanks go before "12.50".
std::string FormatAmountRight(std::int16_t width, const std::string& amount) {
    std::string t = TrimBlanks(amount);
    const std::size_t point = t.find('.');
    if (point == std::string::npos)
        t += ".00";
    else if (t.size() >= 2 && point == t.size() - 2)
        t += "0";
    // The test must precede the subtraction, which is unsigned and would wrap round for a text
    // longer than the width.
    if (width >= static_cast<std::int16_t>(t.size()))
        return std::string(static_cast<std::size_t>(width) - t.size(), ' ') + t;
    return t;
}

namespace {

// The column counts from 0, the minimum charge, and must stay below RateColumns for the same flag,
// as the arrays are indexed unchecked.
int RateTab(std::uint8_t truckload, int column) {
    const auto c = static_cast<std::size_t>(column);
    return truckload ? kTruckloadRateTabs[c] : kRateTabs[c];
}

int RateColumns(std::uint8_t truckload) {
    return truckload ? static_cast<int>(kTruckloadRateTabs.size())
                     : static_cast<int>(kRateTabs.size());
}

}  // namespace

void PrintColumnHeads(TabOutput& out, std::uint8_t truckload) {
    out.Print("Destination Cities");
    // Without truckload the loop stops after seven heads, at "10000".
    for (int c = 0; c < RateColumns(truckload); ++c)
        out.PrintAt(RateTab(truckload, c), PadLeft(kRateWidth, kHeads[c]));
}

void PrintRateRow(TabOutput& out, const RateSheetRow& row, std::uint8_t truckload) {
    out.Print(CanTrim(row.destCity));
    // This must come before the loop, which dereferences the rates. The text stands where the
    // first rate would.
    if (!row.rates) {
        out.PrintAt(kRateTabs[0], kNoServiceText);
        return;
    }
    for (int c = 0; c < RateColumns(truckload); ++c)
        out.PrintAt(
            RateTab(truckload, c),
            FormatAmountRight(kRateWidth, ShortestText((*row.rates)[static_cast<std::size_t>(c)])));
}

void PrintRateSheetPages(TabOutput& out, const std::vector<RateSheetRow>& rows,
                         std::uint8_t truckload, const std::string& effectiveDate,
                         const std::string& picturePath) {
    // Rounds up: 32 rows make (32 + 31) / 32 = 1 page, 33 make 2. No rows make no page, so
    // rows[first] below always exists.
    const std::size_t pages = (rows.size() + kRateSheetRowsPerPage - 1) / kRateSheetRowsPerPage;
    const double size = truckload ? 9 : 12;
    // The last rate of a row ends the sheet's widest line: the columns narrow, if need be, so
    // that the sheet keeps its sizes and still fits across the page.
    out.SetFont("Arial", size, false, false);
    // A tab counts from 1, hence the minus one: 133 - 1 + 10 = 142 columns with truckload, 93 - 1
    // + 10 = 102 without.
    out.FitColumns(RateTab(truckload, RateColumns(truckload) - 1) - 1 + kRateWidth);
    for (std::size_t page = 0; page < pages; ++page) {
        if (page > 0) out.NewPage();
        out.SetFont("Arial", 8, false, false);
        for (int i = 0; i < 3; ++i) out.EndLine();
        out.PaintPicture(picturePath);
        for (int i = 0; i < 5; ++i) out.EndLine();
        out.SetFont("Arial", 18, true, false);
        out.SetColor(kTitleRgb);
        out.PrintAt(23, "Domestic Rate Tariff");
        out.EndLine();
        out.SetFont("Arial", size, true, false);
        out.SetColor(kTextRgb);
        out.EndLine();
        out.EndLine();
        const std::size_t first = page * kRateSheetRowsPerPage;
        out.Print("FROM:");
        // The origin is read from the page's first row only, so all rows on a page are expected to
        // share it.
        out.PrintAt(10, rows[first].originCity);
        out.EndLine();
        out.EndLine();
        PrintColumnHeads(out, truckload);
        out.EndLine();
        out.SetFont("Arial", size, false, false);
        // The last page may be short: with 33 rows the second page starts at index 32 and prints
        // one row, and the footer moves up accordingly.
        for (std::size_t i = first; i < rows.size() && i < first + kRateSheetRowsPerPage; ++i) {
            PrintRateRow(out, rows[i], truckload);
            out.EndLine();
        }
        out.SetFont("Arial", 8, false, false);
        out.EndLine();
        out.EndLine();
        const auto line = [&out](int tab, const std::string& text) {
            out.PrintAt(tab, text);
            out.EndLine();
        };
        line(52, "Rates are expressed in Canadian dollars per CWT");
        out.EndLine();
        const std::string carrier = kCarrierNameUpper;
        line(20, "Rates calculated using " + carrier +
                     "'s HLVD599 Tariff and are estimates only based on "
                     "the information provided by the user.");
        out.EndLine();
        line(20, "Actual shipping charges may vary based on the specific terms and conditions of "
                 "service contained in your pricing agreement");
        line(24, "with " + carrier +
                     ".  These rates do not include provisions for accessorial charges, "
                     "which may apply to your shipment.");
        out.EndLine();
        line(24, "Accessorial charges are outlined in " + carrier +
                     "'s HLVD 199 Tariff.  Please ask your " + carrier + " Account Executive");
        line(52, "for specific information on service and rates.");
        out.EndLine();
        out.Print("Rates effective " + effectiveDate);
        out.PrintAt(140, std::to_string(page + 1));
        out.EndLine();
    }
}

}  // namespace quotiva
