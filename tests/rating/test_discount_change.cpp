// A discount change on the quote on screen, rated by the weight-break computation.
#include <gtest/gtest.h>

#include "layout_fixture.h"
#include "rating/break_charges.h"
#include "rating/discount_change.h"
#include "rating/quote_layout.h"

namespace quotiva {
namespace {

using testing::DescribeGrid;
using testing::Rows;

// Draws a one-line quote, types a percentage into the discount box and checks what
// ApplyChangedDiscount makes of it. An accepted percentage goes into all columns and the charges
// are compared again, which can move the quote to another column. A refused one gives a message
// and leaves the quote alone. SetUp must draw the first quote, since the tests start from that
// grid.
class DiscountChange : public testing::LayoutTest {
protected:
    // One line of 1,200 lb at class 100 whose 2,000-lb column has the larger discount, so it is
    // quoted at first.
    void SetUp() override {
        open();
        usLane();
        q.Lines[0].Weight = "1200";
        q.Lines[0].Class = "100";
        q.GridRate = {8000, 3000, 2500, 2000, 1600, 1200, 1000, 900, 800, 700, 600, 0};
        q.LaneFactorA = q.LaneFactorB = 1;
        q.LaneFloor = "00.00";
        // Column 3 comes to 240.00 less 10 % = 216.00 and column 4 to 320.00 less 40 % = 192.00,
        // so the heavier column is cheaper.
        for (int c = 0; c < kBreakCount; ++c) q.DiscountPct[c] = c >= 4 ? "40.0" : "10.0";
        ComputeBreakCharges(q);
        ShowQuote(td, *settings, q, grid, ui, QuoteOf::MainWindowShipment);
        q.ChangingDiscount = true;
    }
};

TEST_F(DiscountChange, NewPercentageInEveryColumnRechoosesTheColumn) {
    ASSERT_EQ(DescribeGrid(grid),
              Rows({{0, "100", "1200 lbs", "", ""},
                    {1, "Rated as:{left}", "2000 lbs", "$16.00", "$320.00"},
                    {2, "", "", "Your Halvard        % Discount Saves You", "$128.00{red}"},
                    {3, "", "", "Net Charges", "$192.00"}}));
    grid.DiscountBoxText = "20.0";
    ApplyChangedDiscount(td, *settings, q, grid, ui);
    // 1,000-lb column: 240.00 less 20 % = 192.00; 2,000-lb column: 320.00 less 20 % = 256.00.
    EXPECT_EQ(DescribeGrid(grid),
              Rows({{0, "100", "1200 lbs", "$20.00", "$240.00"},
                    {1, "", "", "Your Halvard        % Discount Saves You", "$48.00{red}"},
                    {2, "", "", "Net Charges", "$192.00"}}));
    EXPECT_EQ(q.RatedBreak, 3);
    // The "Rated as" row goes away once the line is charged at its own weight, so the discount row
    // moves up from 2 to 1.
    EXPECT_EQ(grid.DiscountBoxRow, 1);
    EXPECT_EQ(grid.DiscountBoxText, "20.0");
    for (int c = 0; c < kBreakCount; ++c) EXPECT_EQ(q.DiscountPct[c], "20.0") << c;
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.hides, 1);  // only the first layout; the change leaves the main window alone
}

TEST_F(DiscountChange, OutOfRangeIsRefusedAndTheQuoteStays) {
    const auto before = DescribeGrid(grid);
    // 99.95 is under 100 but over the limit, so a check on whole numbers would let it through.
    for (const char* typed : {"00.0", "100", "99.95", "-5"}) {
        SCOPED_TRACE(typed);
        ui.messages.clear();
        grid.DiscountBoxText = typed;
        ApplyChangedDiscount(td, *settings, q, grid, ui);
        EXPECT_EQ(ui.messages, std::vector<std::string>{
                                   "Data Entry Error | Discount must be between 0.1% and 99.9%.  "
                                   "Please try again. | 48"});
        // The box returns to the percentage of the rated column, 4, and not to the 10.0 of the
        // lower columns.
        EXPECT_EQ(grid.DiscountBoxText, "40.0");
        EXPECT_EQ(DescribeGrid(grid), before);
        EXPECT_EQ(q.DiscountPct[3], "10.0");
    }
    for (const char* typed : {"0.1", "99.9"}) {
        ui.messages.clear();
        grid.DiscountBoxText = typed;
        ApplyChangedDiscount(td, *settings, q, grid, ui);
        EXPECT_TRUE(ui.messages.empty()) << typed;
        EXPECT_EQ(q.DiscountPct[0], typed);
    }
}

TEST_F(DiscountChange, NothingHappensWithoutTheBoxClickOrOnAFloorQuote) {
    const auto before = DescribeGrid(grid);
    // This text is out of range on purpose: if the change were handled at all, a message would
    // appear and the box would be reset.
    grid.DiscountBoxText = "00.0";
    q.ChangingDiscount = false;
    ApplyChangedDiscount(td, *settings, q, grid, ui);
    q.ChangingDiscount = true;
    // The click flag is on again, so the floor charge alone has to stop the change.
    q.MinChargeApplies = true;
    ApplyChangedDiscount(td, *settings, q, grid, ui);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(grid.DiscountBoxText, "00.0");  // the box keeps what was typed
    EXPECT_EQ(DescribeGrid(grid), before);
}

}  // namespace
}  // namespace quotiva
