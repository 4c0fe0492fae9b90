#include "rating/printed_quote.h"

#include "common/carrier_info.h"

namespace quotiva {

namespace {

// The printer's own name for the fonts of the report; the printer layer maps it to an installed
// face with the same metrics.
constexpr const char* kFont = "Arial";
const std::string kRule(75, '=');

void Rule(TabOutput& out) {
    out.Print(kRule);
    out.EndLine();
}

// Each cell at its column's tab, right-aligned in the column's width. Items never end the line:
// a row whose first cell lies left of the position starts a new line, so a row holding only a
// title in the class column ("Rated as") shares its printed line with the row after it.
void PrintRow(TabOutput& out, const QuoteGridRow& row, const std::string& discountText) {
    const auto& cls = row[static_cast<int>(QuoteColumn::Class)].Text;
    const auto& weight = row[static_cast<int>(QuoteColumn::Weight)].Text;
    const auto& rate = row[static_cast<int>(QuoteColumn::Rate)].Text;
    const auto& charge = row[static_cast<int>(QuoteColumn::Charge)].Text;
    if (!IsBlankCaption(cls)) out.PrintAt(5, PadLeft(5, cls));
    if (!IsBlankCaption(weight)) out.PrintAt(20, PadLeft(9, weight));
    if (!IsBlankCaption(rate)) {
        if (rate.rfind("Yo", 0) == 0)
            out.PrintAt(17, PadLeft(37, std::string("Your ") + kCarrierName + " " + discountText +
                                            "% Discount Saves You"));
        else if (rate.rfind("$", 0) == 0)
            out.PrintAt(46, PadLeft(8, rate));
        else
            out.PrintAt(11, PadLeft(43, rate));
    }
    if (!IsBlankCaption(charge)) out.PrintAt(63, PadLeft(9, charge));
}

}  // namespace

std::string PadLeft(int width, const std::string& text) {
    const auto len = static_cast<int>(text.size());
    if (len > width) return text;
    return std::string(static_cast<std::size_t>(width - len), ' ') + text;
}

void PrintQuote(TabOutput& out, const QuoteGrid& grid, const std::string& originText,
                const std::string& destText) {
    out.SetFont(kFont, 18, true, true);
    out.EndLine();
    out.PrintAt(4, std::string(kCarrierName) + " Quotiva2002");
    out.EndLine();
    out.EndLine();

    out.SetFont(kFont, 12, false, false);
    out.EndLine();
    Rule(out);
    out.PrintAt(5, "Origin zip code -- " + originText);
    out.PrintAt(5, "Destination zip code -- " + destText);
    out.EndLine();
    Rule(out);
    out.EndLine();

    out.SetUnderline(true);
    out.PrintAt(5, "Class");
    out.PrintAt(19, "Weight");
    out.PrintAt(50, "Rate");
    out.PrintAt(66, "Charge");
    out.EndLine();
    out.SetUnderline(false);

    // Every row the layout wrote, the rows beyond the window's 18 included.
    for (const QuoteGridRow& row : grid.Rows) PrintRow(out, row, grid.DiscountBoxText);

    out.EndLine();
    Rule(out);
    out.EndDoc();
}

}  // namespace quotiva
