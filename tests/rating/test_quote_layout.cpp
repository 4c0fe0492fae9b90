// The quote layout from weight-break results written by hand: every line-section case, the
// discount and net rows, Canada to Canada, the marquee, and that a layout leaves nothing of an
// earlier one behind.
#include <gtest/gtest.h>

#include "layout_fixture.h"
#include "rating/break_charges.h"
#include "rating/quote_layout.h"

namespace quotiva {
namespace {

using testing::DescribeGrid;
using testing::LayoutTest;
using testing::Rows;

// Feeds ShowQuote with break results set by hand, so no rating runs and a failure here points at
// the layout. A scenario method fills the lane, the lines and q.Break; a test may then override
// single fields, and it reads back the grid as text rows. Overrides have to follow the scenario
// call, which would otherwise overwrite them.
class QuoteLayout : public LayoutTest {
protected:
    void SetUp() override { open(); }

    std::vector<std::string> layout() {
        // The grid is not cleared first, so a second call in one test lays out over the rows of
        // the first.
        ShowQuote(td, *settings, q, grid, ui, QuoteOf::MainWindowShipment);
        return DescribeGrid(grid);
    }

public:
    // The cases of the line section, each on a US lane.
    void minimumCharge() {
        // The cheapest weight column nets 60.00, below the 75.00 net of column 0, so the minimum
        // charge wins.
        usLane("25.0");
        lines({{"300", "100"}});
        q.Break.NaturalBreak = 1;
        q.Break.LastBreak = 2;
        column(0, 100.00f, 25.00f, 75.00f);
        column(1, 80.00f, 20.00f, 60.00f);
        column(2, 96.00f, 24.00f, 72.00f);
    }
    void oneLineNatural() {
        // 12 cwt at 20.50 is 246.00, less 40% (98.40) is 147.60. Column 4 nets 162.00, so the
        // shipment stays in its natural column 3.
        usLane("40.0");
        lines({{"1200", "85"}});
        q.Break.NaturalBreak = 3;
        q.Break.LastBreak = 4;
        q.Break.LineRate[3][0] = 20.50f;
        column(3, 246.00f, 98.40f, 147.60f);
        column(4, 270.00f, 108.00f, 162.00f);
    }
    void oneLineHeavier() {
        // Rating the 400 lb as 500 lb at 35.00 costs 175.00, less than the 180.00 of natural
        // column 1 and the 190.00 of column 3. With no discount, net equals gross.
        usLane();
        lines({{"400", "100"}});
        q.Break.NaturalBreak = 1;
        q.Break.LastBreak = 3;
        q.Break.BreakWeight[2] = 500;
        q.Break.LineRate[2][0] = 35.00f;
        column(1, 180.00f, 0, 180.00f);
        column(2, 175.00f, 0, 175.00f);
        column(3, 190.00f, 0, 190.00f);
    }
    void severalNatural() {
        // 6 cwt at 25.00 and 7 cwt at 17.50 give 150.00 + 122.50 = 272.50. A quarter of that is
        // 68.125, shown as 68.13, which leaves 204.37, below the 225.00 of column 4.
        usLane("25.0");
        lines({{"600", "100"}, {"700", "70"}});
        q.Break.NaturalBreak = 3;
        q.Break.LastBreak = 4;
        q.Break.LineRate[3] = {25.00f, 17.50f};
        q.Break.LineCharge[3] = {150.00f, 122.50f};
        column(3, 272.50f, 68.13f, 204.37f);
        column(4, 300.00f, 75.00f, 225.00f);
    }
    void severalWithDeficit() {
        // The lines weigh 450 lb, so column 2 adds 50 lb of deficit at 21.00: 90.00 + 31.50 +
        // 10.50 = 132.00, less 10% is 118.80. That beats the 126.00 of natural column 1.
        usLane("10.0");
        lines({{"300", "100"}, {"150", "70"}});
        q.Break.NaturalBreak = 1;
        q.Break.LastBreak = 3;
        q.Break.LineRate[2] = {30.00f, 21.00f};
        q.Break.LineCharge[2] = {90.00f, 31.50f};
        q.Break.DeficitWeight[2] = 50;
        q.Break.DeficitRate[2] = 21.00f;
        q.Break.DeficitCharge[2] = 10.50f;
        column(0, 100.00f, 0, 100.00f);  // the minimum is below the cheapest column
        column(1, 140.00f, 14.00f, 126.00f);
        column(2, 132.00f, 13.20f, 118.80f);
        column(3, 150.00f, 15.00f, 135.00f);
    }
};

TEST_F(QuoteLayout, MinimumChargeShowsMOnTheLastLineAndTheDiscount) {
    minimumCharge();
    EXPECT_EQ(layout(),
              Rows({{0, "100", "300 lbs", "M", "$100.00"},
                    {1, "", "", "Your Halvard        % Discount Saves You", "$25.00{red}"},
                    {2, "", "", "Net Charges", "$75.00"}}));
    // Column 0 holds the minimum charge, so a rated break of 0 means that the minimum was used.
    EXPECT_EQ(q.RatedBreak, 0);
    EXPECT_EQ(grid.DiscountBoxRow, 1);
    // The percentage is not part of the row's caption, which has a gap for it; it is held in the
    // discount box, placed on that same row.
    EXPECT_EQ(grid.DiscountBoxText, "25.0");
    EXPECT_EQ(q.QuoteRow, 2);
}

TEST_F(QuoteLayout, FloorRaisedMinimumShowsTheFloorAndNoDiscountRow) {
    minimumCharge();
    // The net is now above the gross of 100.00, so the line has to show 110.00 and there is no
    // saving to announce. Row 1 stays blank and the net row keeps its place.
    column(0, 100.00f, 25.00f, 110.00f);  // the lane's floor
    q.MinChargeApplies = true;
    EXPECT_EQ(layout(), Rows({{0, "100", "300 lbs", "M", "$110.00"},
                              {2, "", "", "Net Charges", "$110.00"}}));
    EXPECT_FALSE(grid.DiscountBoxRow);
    EXPECT_EQ(grid.DiscountBoxText, " ");
}

TEST_F(QuoteLayout, MinimumChargeOfTwoLinesIsFollowedByTotals) {
    minimumCharge();
    // The weights still add up to 300 lb, so the hand-written columns remain valid. The M and the
    // charge go on the last line, and the totals follow without a blank row.
    lines({{"200", "100"}, {"100", "70"}});
    EXPECT_EQ(layout(),
              Rows({{0, "100", "200 lbs", "", ""},
                    {1, "70", "100 lbs", "M", "$100.00"},
                    {2, "TOTALS{left}", "300 lbs", "", "$100.00"},
                    {3, "", "", "Your Halvard        % Discount Saves You", "$25.00{red}"},
                    {4, "", "", "Net Charges", "$75.00"}}));
}

TEST_F(QuoteLayout, OneLineInItsNaturalColumn) {
    oneLineNatural();
    EXPECT_EQ(layout(),
              Rows({{0, "85", "1200 lbs", "$20.50", "$246.00"},
                    {1, "", "", "Your Halvard        % Discount Saves You", "$98.40{red}"},
                    {2, "", "", "Net Charges", "$147.60"}}));
    EXPECT_EQ(q.RatedBreak, 3);
}

TEST_F(QuoteLayout, OneLineRatedAtAHeavierColumnShowsRatedAsWithTheBreakWeight) {
    oneLineHeavier();
    q.MinChargeApplies = true;  // a heavier column clears it
    // Without a discount the discount row stays blank.
    EXPECT_EQ(layout(), Rows({{0, "100", "400 lbs", "", ""},
                              {1, "Rated as:{left}", "500 lbs", "$35.00", "$175.00"},
                              {3, "", "", "Net Charges", "$175.00"}}));
    EXPECT_EQ(q.RatedBreak, 2);
    // The flag was set before the layout, so this shows that ShowQuote itself writes to the quote
    // state.
    EXPECT_FALSE(q.MinChargeApplies);
    EXPECT_FALSE(grid.DiscountBoxRow);
}

TEST_F(QuoteLayout, SeveralLinesInTheirNaturalColumnShowTotalsAfterABlankRow) {
    severalNatural();
    EXPECT_EQ(layout(),
              Rows({{0, "100", "600 lbs", "$25.00", "$150.00"},
                    {1, "70", "700 lbs", "$17.50", "$122.50"},
                    {3, "TOTALS{left}", "1300 lbs", "", "$272.50"},
                    {4, "", "", "Your Halvard        % Discount Saves You", "$68.13{red}"},
                    {5, "", "", "Net Charges", "$204.37"}}));
}

TEST_F(QuoteLayout, SeveralLinesAtAHeavierColumnShowTheDeficitAndRatedAs) {
    severalWithDeficit();
    EXPECT_EQ(layout(),
              Rows({{0, "100", "300 lbs", "$30.00", "$90.00"},
                    {1, "70", "150 lbs", "$21.00", "$31.50"},
                    {2, "Deficit Amount{left}{@2275}", "50 lbs", "$21.00", "$10.50"},
                    {3, "Rated as{left}", "", "", ""},
                    {4, "", "500 lbs", "", "$132.00"},
                    {5, "", "", "Your Halvard        % Discount Saves You", "$13.20{red}"},
                    {6, "", "", "Net Charges", "$118.80"}}));
    EXPECT_EQ(q.RatedBreak, 2);
}

TEST_F(QuoteLayout, FakProfileShowsTheActualClassAndBlackZipBoxes) {
    severalNatural();
    q.FakApplies = true;
    // The actual classes replace 100 and 70 in the class column, while rates and charges stay
    // those of the rated classes.
    q.Lines[0].ActualClass = "125";
    q.Lines[1].ActualClass = "85";
    const auto rows = layout();
    EXPECT_EQ(rows[0], "0 | 125 | 600 lbs | $25.00 | $150.00");
    EXPECT_EQ(rows[1], "1 | 85 | 700 lbs | $17.50 | $122.50");
    EXPECT_EQ(grid.ZipBoxColor, kRgbBlack);
    // Laying out again on the same grid must turn the colour back, not keep the black of the FAK
    // quote.
    q.FakApplies = false;
    layout();
    EXPECT_EQ(grid.ZipBoxColor, kRgbBlue);
}

TEST_F(QuoteLayout, CanadaToCanadaShowsNetValuesWithoutClassOrNetRow) {
    oneLineNatural();  // 40 % off in every column
    // Replaces the scenario's lane, so it must come after oneLineNatural.
    q.Orig = {"M5V", "M5V", "ON", "Toronto, ON", 3, kCountryCanada, false};
    q.Dest = {"H2X", "H2X", "ON", "Ottawa, ON", 4, kCountryCanada, false};
    // The discount is folded into the line: 20.50 less 40% is 12.30, and 246.00 becomes 147.60.
    // GST of 10.33 is 7% of that net, for a total of 157.93.
    EXPECT_EQ(layout(), Rows({{0, "", "1200 lbs", "12.30", "147.60"},
                              {2, "", "", "", "Halvard Canada discount included in above rate "},
                              {4, "", "", "Canadian GST", "$10.33"},
                              {5, "", "", "TOTAL CHARGES", "$157.93"}}));
    EXPECT_FALSE(grid.DiscountBoxRow);
}

TEST_F(QuoteLayout, MarqueeOffersTheGuaranteeAndTheJointLineDeferral) {
    oneLineNatural();
    // The guarantee price is 0.2 of the 147.60 net, or 29.52.
    td.settings.GuaranteeFactor = 0.2f;
    layout();
    EXPECT_EQ(grid.MarqueeText, "You can Keeptime! this shipment for only $29.52");
    EXPECT_TRUE(grid.MarqueeVisible);
    EXPECT_EQ(q.MarqueeText, grid.MarqueeText);

    // With this destination state and company the deferral offer is appended to the guarantee, not
    // shown in its place.
    q.Dest.State = "CA";
    q.DestCompany = "HPR";
    layout();
    EXPECT_EQ(grid.MarqueeText,
              "You can Keeptime! this shipment for only $29.52 -- or -- You can defer this "
              "shipment and save $29.52");
}

TEST_F(QuoteLayout, MainWindowStepsAsideOnlyForAFreshQuote) {
    oneLineNatural();
    ShowQuote(td, *settings, q, grid, ui, QuoteOf::MainWindowShipment);
    EXPECT_EQ(ui.hides, 1);
    ShowQuote(td, *settings, q, grid, ui, QuoteOf::BillOfLading);  // bill of lading
    q.ChangingDiscount = true;
    ShowQuote(td, *settings, q, grid, ui, QuoteOf::MainWindowShipment);
    // The counter is cumulative, so a value still at 1 proves that neither the bill of lading nor
    // the discount change hid the window.
    EXPECT_EQ(ui.hides, 1);
}

// A layout on a grid that held another quote (a reused window, a discount change) shows exactly
// what a layout on a fresh grid shows: no caption, colour, alignment or left edge survives.
TEST_F(QuoteLayout, EveryLayoutStartsFromACleanGrid) {
    using Setup = void (QuoteLayout::*)();
    // Forming these member pointers needs the scenarios to be public: a TEST_F body belongs to a
    // derived class, which may not name a protected member through QuoteLayout.
    const Setup cases[] = {&QuoteLayout::minimumCharge, &QuoteLayout::oneLineNatural,
                           &QuoteLayout::oneLineHeavier, &QuoteLayout::severalNatural,
                           &QuoteLayout::severalWithDeficit};
    // Five scenarios give 25 ordered pairs, including each one followed by itself.
    for (Setup before : cases)
        for (Setup after : cases) {
            // A scenario sets just the fields it needs, so without this reset a deficit or line
            // from the previous one would leak in through q instead of the grid.
            q = QuoteState();
            (this->*after)();
            QuoteGrid fresh;
            ShowQuote(td, *settings, q, fresh, ui, QuoteOf::MainWindowShipment);

            q = QuoteState();
            (this->*before)();
            // Makes each pair independent, so that a leftover can come only from this pair's first
            // layout.
            grid.Clear();
            ShowQuote(td, *settings, q, grid, ui, QuoteOf::MainWindowShipment);
            grid.cell(20, QuoteColumn::Rate).Text = "Charges in Canadian Funds";  // window's row
            q = QuoteState();
            (this->*after)();
            // Deliberately no Clear before this call: removing the old content is the layout's own
            // job.
            ShowQuote(td, *settings, q, grid, ui, QuoteOf::MainWindowShipment);
            EXPECT_EQ(DescribeGrid(grid), DescribeGrid(fresh));
            // Blank rows do not appear in the described text, so surplus empty rows would show up
            // only in the row count.
            EXPECT_EQ(grid.Rows.size(), fresh.Rows.size());
            EXPECT_EQ(grid.DiscountBoxRow, fresh.DiscountBoxRow);
            EXPECT_EQ(grid.DiscountBoxText, fresh.DiscountBoxText);
        }
}

}  // namespace
}  // namespace quotiva
