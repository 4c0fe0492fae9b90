// The printed quote's lines, written to a page of fixed-width columns so every item's column can
// be checked exactly; the real printer is tested in the platform tests.
#include <gtest/gtest.h>

#include "layout_fixture.h"
#include "rating/printed_quote.h"
#include "rating/quote_layout.h"

namespace quotiva {
namespace {

// Columns of one character each; records the fonts and underlines as marks on the lines.
class TextPage : public TabOutput {
public:
    // Starts with one empty line because Print and PrintAt write to the last line and need one to
    // exist.
    std::vector<std::string> lines{""};
    std::vector<std::string> fonts;
    bool ended = false;

    void SetFont(const std::string& name, double points, bool bold, bool italic) override {
        fonts.push_back(name + " " + std::to_string(static_cast<int>(points)) +
                        (bold ? " bold" : "") + (italic ? " italic" : ""));
    }
    void SetUnderline(bool on) override { underline_ = on; }
    // Tabs count from 1, so tab must be at least 1. If the line already reaches past the column,
    // the text goes to that column on a new line; if it ends just before the column, the text
    // follows directly. A line of 62 characters thus takes tab 63 without a break.
    void PrintAt(int tab, const std::string& text) override {
        const auto column = static_cast<std::size_t>(tab - 1);
        if (column < lines.back().size()) EndLine();
        lines.back().resize(column, ' ');
        Print(text);
    }
    void Print(const std::string& text) override {
        lines.back() += text;
        // Texts are recorded as passed to Print, so padding printed while the underline is on
        // would show up in the list.
        if (underline_) underlined.push_back(text);
    }
    void EndLine() override { lines.emplace_back(); }
    // The mark is a line of its own, so an unexpected page break makes the comparison of lines
    // fail.
    void NewPage() override { lines.push_back("<page>"); }
    void EndDoc() override { ended = true; }

    std::vector<std::string> underlined;

private:
    bool underline_ = false;
};

TEST(PadLeft, RightAlignsInTheWidthAndLeavesLongerTextAlone) {
    EXPECT_EQ(PadLeft(5, "77.5"), " 77.5");
    EXPECT_EQ(PadLeft(3, "1234"), "1234");
    EXPECT_EQ(PadLeft(4, "1234"), "1234");
    EXPECT_EQ(PadLeft(3, ""), "   ");
}

class PrintedQuote : public testing::LayoutTest {};

TEST_F(PrintedQuote, EveryCellAtItsColumnAndRatedAsSharesTheNextRowsLine) {
    open();
    usLane("10.0");
    lines({{"300", "100"}, {"150", "77.5"}});
    // The break results are filled in by hand, so the test depends on the layout and the printing
    // but not on rating. The shipment weighs 450 lb; column 2 adds 50 lb to rate it as 500 lb, and
    // 90.00 + 31.50 + 10.50 = 132.00.
    q.Break.NaturalBreak = 1;
    q.Break.LastBreak = 2;
    q.Break.LineRate[2] = {30.00f, 21.00f};
    q.Break.LineCharge[2] = {90.00f, 31.50f};
    q.Break.DeficitWeight[2] = 50;
    q.Break.DeficitRate[2] = 21.00f;
    q.Break.DeficitCharge[2] = 10.50f;
    column(1, 140.00f, 14.00f, 126.00f);
    // Gross, discount and net of each column. Column 2 nets 118.80 against 126.00, so its rates
    // and the deficit row are the ones shown.
    column(2, 132.00f, 13.20f, 118.80f);
    ShowQuote(td, *settings, q, grid, ui, QuoteOf::MainWindowShipment);

    TextPage page;
    PrintQuote(page, grid, "60601 -- Chicago, IL", "30301 -- Atlanta, GA");
    const std::string rule(75, '=');
    // Items start at columns 5 (class), 20 (weight), 46 (rate), 63 (charge), 11 (titles) and 17
    // (the discount row), right-aligned in 5, 9, 8, 9, 43 and 37 characters.
    const std::vector<std::string> want = {
        "",
        "   Halvard Quotiva2002",
        "",
        "",
        rule,
        "    Origin zip code -- 60601 -- Chicago, IL",
        "    Destination zip code -- 30301 -- Atlanta, GA",
        rule,
        "",
        "    Class         Weight                         Rate            Charge",
        "      100            300 lbs                   $30.00            $90.00",
        "     77.5            150 lbs                   $21.00            $31.50",
        "    Deficit Amount    50 lbs                   $21.00            $10.50",
        "    Rated as         500 lbs                                    $132.00",
        "                Your Halvard 10.0% Discount Saves You            $13.20",
        "                                          Net Charges           $118.80",
        rule,
        "",
    };
    // Comparing whole lines also checks the blanks between items, so a shift of one column fails
    // here.
    EXPECT_EQ(page.lines, want);
    EXPECT_EQ(page.fonts,
              (std::vector<std::string>{"Arial 18 bold italic", "Arial 12"}));
    EXPECT_EQ(page.underlined, (std::vector<std::string>{"Class", "Weight", "Rate", "Charge"}));
    EXPECT_TRUE(page.ended);
}

TEST_F(PrintedQuote, RowsBeyondTheWindowsEighteenArePrintedAndLongTitlesUnpadded) {
    QuoteGrid g;
    g.cell(0, QuoteColumn::Class).Text = "100";
    g.cell(0, QuoteColumn::Weight).Text = " ";  // blanked: not printed
    g.cell(0, QuoteColumn::Charge).Text = "$5.00";
    // This title is longer than the 43 characters it is aligned in, so it is printed whole and not
    // cut.
    g.cell(25, QuoteColumn::Rate).Text = "Charges in Canadian Funds at exchange rate of 1.3850";
    g.cell(25, QuoteColumn::Charge).Text = "$1,234.56";
    TextPage page;
    PrintQuote(page, g, "a", "b");
    ASSERT_GE(page.lines.size(), 4u);
    EXPECT_EQ(page.lines[10], "      100                                                         $5.00");
    // 52 characters from column 11 run up to column 62; the charge follows at 63.
    EXPECT_EQ(page.lines[11],
              "          Charges in Canadian Funds at exchange rate of 1.3850$1,234.56");
}

}  // namespace
}  // namespace quotiva
