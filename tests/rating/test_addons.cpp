// What the layout adds below the net charge: accessorial services, the high-cost delivery
// surcharge, the security fee, the fuel surcharge, the guaranteed service, subtotals and the
// Canadian taxes, in their order.
#include <gtest/gtest.h>

#include <functional>

#include "layout_fixture.h"
#include "rating/accessorials.h"
#include "rating/quote_layout.h"
#include "rating/surcharges.h"
#include "tariffdata/accessorial_marks.h"
#include "tariffdata/data_error.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/settings_keys.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_transaction.h"

namespace quotiva {
namespace {

using testing::DescribeGrid;
using testing::LayoutTest;
using testing::Rows;

// Prices quotes with a known net charge and compares the rows laid out below it, character for
// character, with amounts that can be worked out by hand. The fixture's table rows are the price
// list. A test marks services as picked or saves a setting, builds a quote in q, runs the layout
// and reads back both the grid and the totals left in q. The later tests leave the layout aside
// and check the pick lists, the marks stored in the accessorials table and the Canadian funds row.
// Tests that loop over cases share one installation, so what a case changes must be reset or is
// carried into the next.
const char* const kNet = "Net Charges";

class AddOns : public LayoutTest {
protected:
    // The prices are chosen so that each rule shows on its own: a minimum alone, a minimum with a
    // maximum, a rate per cwt, and a row with no price at all. A maximum of 0 means no cap, as
    // Lift gate's $32.00 shows. SFX starts with "temp on" set, so any test that priced it would
    // show an extra $50.00.
    void SetUp() override {
        // Name, apply, temp on, Minimum, maximum, per cwt.
        addRows("accessorials", {{"C.O.D.", 0, 0, 10.0, 0.0, 0.02},
                                 {"Halvard KEEPTIME", 0, 0, 0.0, 0.0, 0.0},
                                 {"Inside delivery", 0, 0, 40.0, 60.0, 9.0},
                                 {"Lift gate", 0, 0, 25.0, 0.0, 4.0},
                                 {"Nothing", 0, 0, 0.0, 0.0, 0.0},
                                 {"SF", 0, 0, 20.0, 150.0, 3.0},
                                 {"SFX", 1, 1, 50.0, 0.0, 0.0},
                                 {"Single shipment", 0, 0, 35.0, 0.0, 0.0}});
        // The one destination ZIP in the table that brings the high-cost surcharge; 30301 serves
        // as the ZIP outside it.
        addRows("HCDRS235", {{"59001"}});
    }

    // Runs the whole layout as for a shipment from the main window and returns the filled grid
    // rows as text. Rows that were not written do not appear, which is why the expected numbers
    // jump from 0 to 2. Looping tests renew q but not the grid, so an exact comparison also
    // catches rows left by an earlier case.
    std::vector<std::string> layout() {
        ShowQuote(td, *settings, q, grid, ui, QuoteOf::MainWindowShipment);
        return DescribeGrid(grid);
    }
    // A US quote of `weight` lb with a net charge of $200.00: row 0 the line, row 2 net.
    void quote(const std::string& weight = "800") {
        // The net charge stays $200.00 whatever the weight, so a test can move the weight across a
        // limit and see only the add-ons change.
        usLane();
        simpleQuote(weight, 200.00f);
    }
};

// The charge is the hundredweights times the rate, raised to the minimum and cut to the maximum.
// Lift gate at 500 lb gives 5 x 4 = 20, raised to 25. Single shipment has no rate, so its minimum
// of 35 is the whole charge. A charge of zero writes neither a row nor a total.
TEST_F(AddOns, PickedServicesArePricedFromTheirRow) {
    struct Case {
        const char* name;
        const char* weight;
        std::vector<std::string> addOns;
    } cases[] = {
        // 8 cwt x 4 is above the minimum of 25.
        {"Lift gate", "800",
         {"3 |  |  | Lift gate charge{black} | $32.00{black}",
          "4 |  |  | TOTAL CHARGES{black} | $232.00{black}"}},
        {"Lift gate", "500",
         {"3 |  |  | Lift gate charge{black} | $25.00{black}",
          "4 |  |  | TOTAL CHARGES{black} | $225.00{black}"}},
        // 72 capped at the maximum of 60; 27 raised to the minimum of 40.
        {"Inside delivery", "800",
         {"3 |  |  | Inside delivery charge{black} | $60.00{black}",
          "4 |  |  | TOTAL CHARGES{black} | $260.00{black}"}},
        {"Inside delivery", "300",
         {"3 |  |  | Inside delivery charge{black} | $40.00{black}",
          "4 |  |  | TOTAL CHARGES{black} | $240.00{black}"}},
        {"Nothing", "800", {}},
        {"Single shipment", "499",
         {"3 |  |  | Single shipment charge{black} | $35.00{black}",
          "4 |  |  | TOTAL CHARGES{black} | $235.00{black}"}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.weight);
        // Takes off the pick of the case before, which would otherwise be charged again. SFX is
        // left on so that every case also shows it is not priced.
        td.dbTariff->execute("UPDATE accessorials SET \"temp on\" = 0 WHERE Name <> 'SFX'");
        pick(c.name);
        // The layout writes its totals and row number into q, so each case starts from a new
        // state.
        q = QuoteState();
        quote(c.weight);
        auto rows = layout();
        // The lines below read rows[1] and erase two rows, which is undefined on a shorter vector;
        // the assertion stops the test first.
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[1], "2 |  |  | Net Charges | $200.00");
        // Drops the freight line and the net charge, leaving the add-ons alone; for "Nothing" that
        // must be an empty list.
        rows.erase(rows.begin(), rows.begin() + 2);
        EXPECT_EQ(rows, c.addOns);
    }
}

// The rate applies to the dollars to collect and not to the weight: 900 x 0.02 = 18.00, above the
// minimum of 10. By weight it would be 8 x 0.02 = 0.16, raised to 10.00.
TEST_F(AddOns, CodAsksForTheAmountAndChargesPerDollar) {
    open();
    pick("C.O.D.");
    quote();
    ui.codAmounts = {900};
    EXPECT_EQ(layout(), Rows({{0, "100", "800 lbs", "$20.00", "$200.00"},
                              {2, "", "", kNet, "$200.00"},
                              {3, "", "", "C.O.D. charge{black}", "$18.00{black}"},
                              {4, "", "", "TOTAL CHARGES{black}", "$218.00{black}"}}));
    // One layout must ask for the amount exactly once, and the answer stays in q as the units
    // charged.
    EXPECT_EQ(ui.codAsked, 1);
    EXPECT_FLOAT_EQ(q.AccessorialUnits, 900);
    EXPECT_FLOAT_EQ(q.QuoteTotal, 218);
}

// 500 lb is the first weight refused; 499 lb is still priced in the table of cases above. The
// refusal leaves the quote standing at its net charge, with no total row because nothing was
// added.
TEST_F(AddOns, SingleShipmentIsRefusedFrom500Lb) {
    open();
    pick("Single shipment");
    quote("500");
    EXPECT_EQ(layout(), Rows({{0, "100", "500 lbs", "$20.00", "$200.00"},
                              {2, "", "", kNet, "$200.00"}}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{
                               "Charge Error | Single shipment charge does not apply to shipments "
                               "of more than 500 lbs. | 48"});
    // The refusal also turns the mark off in the table, so the service does not stay picked.
    EXPECT_FALSE(tempOn("Single shipment"));
}

// The SF row supplies the price, but the destination ZIP decides whether it applies: 8 cwt x 3 =
// 24.00, between the minimum of 20 and the maximum of 150. For 30301 even a pick on the row
// charges nothing.
TEST_F(AddOns, HighCostSurchargeFollowsTheDestinationNotThePick) {
    open();
    struct Case {
        const char* destZip;
        bool pickSf;
        std::vector<std::string> addOns;
    } cases[] = {
        {"59001", false,
         {"3 |  |  | High Cost Delivery Regions Surcharge{black} | $24.00{black}",
          "4 |  |  | TOTAL CHARGES{black} | $224.00{black}"}},
        // A pick on the row is no second charge.
        {"59001", true,
         {"3 |  |  | High Cost Delivery Regions Surcharge{black} | $24.00{black}",
          "4 |  |  | TOTAL CHARGES{black} | $224.00{black}"}},
        {"30301", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destZip);
        td.dbTariff->execute("UPDATE accessorials SET \"temp on\" = 0 WHERE Name = 'SF'");
        if (c.pickSf) pick("SF");
        q = QuoteState();
        quote();
        // Set after quote(), so that the lane set up there cannot replace it.
        q.Dest.Zip = c.destZip;
        auto rows = layout();
        rows.erase(rows.begin(), rows.begin() + 2);
        // "SFX" is picked throughout and never priced.
        EXPECT_EQ(rows, c.addOns);
    }
}

// Both percentages are taken on the net charge and not on the running total: fuel is 10% of 200 =
// 20, where 10% of 240 would be 24, and the guarantee is 20% of 200 = 40, where 20% of 260 would
// be 52. The subtotals run 240, 260, 300.
TEST_F(AddOns, RowsComeInTheirOrderWithTheGuaranteeAfterTheFuelSurcharge) {
    userSettings("[Fuel%20Surcharge]\nfsc=10.0\n");
    open();
    // The guaranteed service has zero prices in its table row; its charge comes from this factor.
    td.settings.GuaranteeFactor = 0.2f;
    pick("Lift gate");
    pick("Halvard KEEPTIME");
    quote();
    // Changing one end is enough to make the quote cross-border; the destination stays in the US.
    q.Orig.Country = kCountryCanada;  // cross-border
    EXPECT_EQ(layout(),
              Rows({{0, "100", "800 lbs", "$20.00", "$200.00"},
                    {2, "", "", kNet, "$200.00"},
                    {3, "", "", "Lift gate charge{black}", "$32.00{black}"},
                    {4, "", "", "Homeland Security Fee{black}", "$8.00{black}"},
                    {5, "", "", "TOTAL CHARGES{black}", "$240.00{black}"},
                    {6, "", "", "Fuel Surcharge 10%", "$20.00"},
                    {7, "", "", "TOTAL CHARGES{black}", "$260.00{black}"},
                    {8, "", "", "Halvard KEEPTIME! Service{blue}", "$40.00{blue}"},
                    {9, "", "", "TOTAL CHARGES{black}", "$300.00{black}"}}));
    EXPECT_FLOAT_EQ(q.SecurityFee, 8);
    EXPECT_FLOAT_EQ(q.QuoteTotal, 300);
    // QuoteRow ends on the last row written, here the final total.
    EXPECT_EQ(q.QuoteRow, 9);
}

// The opposite direction to the test above: a Canadian destination brings the same fee, and the
// fee alone is enough to call for a total row.
TEST_F(AddOns, CrossBorderQuoteAddsTheSecurityFee) {
    open();
    quote();
    q.Dest.Country = kCountryCanada;
    EXPECT_EQ(layout(), Rows({{0, "100", "800 lbs", "$20.00", "$200.00"},
                              {2, "", "", kNet, "$200.00"},
                              {3, "", "", "Homeland Security Fee{black}", "$8.00{black}"},
                              {4, "", "", "TOTAL CHARGES{black}", "$208.00{black}"}}));
}

// From 20000 lb the percentage itself is doubled before the amount is rounded: 333.33 x 24.8% =
// 82.666, shown as 82.67, while doubling the rounded 41.33 would give 82.66. A zero or empty
// setting writes no row and no total.
TEST_F(AddOns, FuelSurchargeIsReadOnEveryQuoteAndDoubledFrom20000Lb) {
    open();
    struct Case {
        const char* setting;
        const char* weight;
        std::vector<std::string> addOns;
    } cases[] = {
        {"12.4", "19999",
         {"3 |  |  | Fuel Surcharge 12.4% | $41.33",
          "4 |  |  | TOTAL CHARGES{black} | $374.66{black}"}},
        {"12.4", "20000",
         {"3 |  |  | Fuel Surcharge 24.8% | $82.67",
          "4 |  |  | TOTAL CHARGES{black} | $416.00{black}"}},
        {"00.0", "20000", {}},
        {"0", "800", {}},
        {"", "800", {}},  // none set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " at " + c.weight);
        // Saved after the installation was opened, so a percentage kept from loading would fail
        // from the second value on.
        settings->Save(settings::kFuelSurcharge, c.setting);
        q = QuoteState();
        usLane();
        simpleQuote(c.weight, 333.33f);
        auto rows = layout();
        rows.erase(rows.begin(), rows.begin() + 2);
        EXPECT_EQ(rows, c.addOns);
    }
}

// A fuel surcharge that is no plain percentage refuses the quote, naming the setting, instead of
// rating with part of it ("12,5" as 12) or showing "inf%".
TEST_F(AddOns, AFuelSurchargeThatIsNoPlainPercentageRefusesTheQuote) {
    open();
    // The list covers text, a decimal comma, a number too large for a double, infinity, and values
    // below and above the accepted range.
    for (const char* setting : {"n/a", "12,5", "1e400", "inf", "-3", "150"}) {
        SCOPED_TRACE(setting);
        settings->Save(settings::kFuelSurcharge, setting);
        q = QuoteState();
        usLane();
        simpleQuote("800", 333.33f);
        try {
            layout();
            // Without this a quote that was laid out normally would pass the loop unnoticed.
            ADD_FAILURE() << "the quote was laid out";
        } catch (const DataError& e) {
            // The number and the text are both checked, so that a DataError raised for some other
            // reason does not count as the refusal.
            EXPECT_EQ(e.number(), kErrUserSetting);
            EXPECT_NE(e.description().find("\"fsc\" of section \"Fuel Surcharge\""),
                      std::string::npos)
                << e.description();
        }
    }
}

// Worked on the net charge of 200: GST is 7% = 14.00; QST is 7.5% of the 214.00 that already
// includes GST = 16.05; HST is 15% = 30.00 and stands in place of GST. Ontario to Quebec pays GST
// only. Nova Scotia to Nova Scotia shows the same row as the other HST lanes but is kept in
// HstAmount2, so code that sums HST must read both fields.
TEST_F(AddOns, CanadianTaxesByProvince) {
    struct Case {
        const char *orig, *dest;
        std::vector<std::string> taxRows;
        float gst, qst, hst, hst2;
    } cases[] = {
        {"ON", "QC", {"4 |  |  | Canadian GST | $14.00", "5 |  |  | TOTAL CHARGES | $214.00"},
         14, 0, 0, 0},
        {"QC", "QC",
         {"4 |  |  | Canadian GST | $14.00", "5 |  |  | Quebec QST | $16.05",
          "6 |  |  | TOTAL CHARGES | $230.05"},
         14, 16.05f, 0, 0},
        {"NB", "NS", {"4 |  |  | Maritimes HST | $30.00", "5 |  |  | TOTAL CHARGES | $230.00"},
         0, 0, 30, 0},
        {"NS", "NB", {"4 |  |  | Maritimes HST | $30.00", "5 |  |  | TOTAL CHARGES | $230.00"},
         0, 0, 30, 0},
        {"NB", "NB", {"4 |  |  | Maritimes HST | $30.00", "5 |  |  | TOTAL CHARGES | $230.00"},
         0, 0, 30, 0},
        {"NS", "NS", {"4 |  |  | Maritimes HST | $30.00", "5 |  |  | TOTAL CHARGES | $230.00"},
         0, 0, 0, 30},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.orig) + " to " + c.dest);
        q = QuoteState();
        quote("1000");
        // quote() sets up a US lane, so both ends are replaced whole to make the shipment one
        // within Canada.
        q.Orig = {"A1A", "A1A", c.orig, "", 3, kCountryCanada, false};
        q.Dest = {"B2B", "B2B", c.dest, "", 4, kCountryCanada, false};
        auto rows = layout();
        // Within Canada the line shows no class and no dollar signs, and row 2 holds the discount
        // note where a US quote has its net charge. The taxes therefore start at row 4.
        EXPECT_EQ(rows[0], "0 |  | 1000 lbs | 20.00 | 200.00");
        EXPECT_EQ(rows[1], "2 |  |  |  | Halvard Canada discount included in above rate ");
        rows.erase(rows.begin(), rows.begin() + 2);
        EXPECT_EQ(rows, c.taxRows);
        // All four amounts are compared in every case, so a tax put in the wrong field fails even
        // when the rows look right.
        EXPECT_FLOAT_EQ(q.GstAmount, c.gst);
        EXPECT_FLOAT_EQ(q.QstAmount, c.qst);
        EXPECT_FLOAT_EQ(q.HstAmount, c.hst);
        EXPECT_FLOAT_EQ(q.HstAmount2, c.hst2);
    }
}

// The taxes are taken on the subtotal with the fuel surcharge: 200 + 20 = 220, and 7% of that is
// 15.40, not the 14.00 due on the net charge alone.
TEST_F(AddOns, CanadianTaxesFollowTheLastSubtotal) {
    userSettings("[Fuel%20Surcharge]\nfsc=10\n");
    open();
    quote("1000");
    q.Orig = {"K1A", "K1A", "ON", "", 3, kCountryCanada, false};
    q.Dest = {"M5V", "M5V", "ON", "", 4, kCountryCanada, false};
    auto rows = layout();
    rows.erase(rows.begin(), rows.begin() + 2);
    EXPECT_EQ(rows, (std::vector<std::string>{"4 |  |  | Fuel Surcharge 10% | $20.00",
                                              "5 |  |  | TOTAL CHARGES{black} | $220.00{black}",
                                              "6 |  |  | Canadian GST | $15.40",
                                              "7 |  |  | TOTAL CHARGES | $235.40"}));
    EXPECT_FLOAT_EQ(q.QuoteTotal, 220);  // the land total, without the taxes
}

// The match is exact in case: "Sf" is an ordinary name. This differs from the stored marks further
// down, where "lift GATE" finds "Lift gate".
TEST_F(AddOns, SfRowsAreReservedNames) {
    EXPECT_TRUE(IsReservedAccessorial("SF"));
    EXPECT_TRUE(IsReservedAccessorial("SFX"));
    EXPECT_FALSE(IsReservedAccessorial("Sf"));
    EXPECT_FALSE(IsReservedAccessorial("Lift gate"));
}

// The pick lists: the reserved rows never listed, the guaranteed services left off an offshore
// quote's list, and each list showing its own marks ("apply" on the main window, "temp on" on
// the quote window).
TEST_F(AddOns, PickListsLeaveOutReservedRowsAndShowTheirOwnMarks) {
    open();
    // Lift gate gets only "apply" and C.O.D. only "temp on", so a list that read the wrong column
    // would show the wrong one of the two as marked.
    td.dbTariff->execute("UPDATE accessorials SET apply = 1 WHERE Name = 'Lift gate'");
    td.dbTariff->execute("UPDATE accessorials SET \"temp on\" = 1 WHERE Name = 'C.O.D.'");
    td.dbTariff->execute(
        "UPDATE accessorials SET \"temp on\" = 1 WHERE Name = 'Halvard KEEPTIME'");
    using L = std::vector<ListedAccessorial>;
    // Six of the eight rows, in name order; SFX is left out although its "temp on" is set.
    EXPECT_EQ(MainWindowAccessorials(td), (L{{"C.O.D.", false},
                                             {"Halvard KEEPTIME", false},
                                             {"Inside delivery", false},
                                             {"Lift gate", true},
                                             {"Nothing", false},
                                             {"Single shipment", false}}));
    struct Case {
        bool offshore;
        L listed;
    } cases[] = {
        {false,
         {{"C.O.D.", true},
          {"Halvard KEEPTIME", true},
          {"Inside delivery", false},
          {"Lift gate", false},
          {"Nothing", false},
          {"Single shipment", false}}},
        {true,
         {{"C.O.D.", true},
          {"Inside delivery", false},
          {"Lift gate", false},
          {"Nothing", false},
          {"Single shipment", false}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuoteWindowAccessorials(td, c.offshore), c.listed) << "offshore " << c.offshore;
}

// The main window's list is read once and kept: every write to the table shows in the next list,
// whoever wrote it, and the store of the user's marks compares them with the list as kept,
// writing only the marks that differ, matched by name as a seek matches it.
TEST_F(AddOns, TheMainWindowListFollowsEveryWriteToTheTable) {
    open();
    Database& db = *td.dbTariff;
    using L = std::vector<ListedAccessorial>;
    // The first call reads the list that the cases below must see renewed. The cases build on each
    // other: each starts from the table as the one before left it, so their order matters.
    ASSERT_EQ(MainWindowAccessorials(td).size(), 6u);
    struct Case {
        const char* what;
        std::function<void()> write;
        L listed;
    } cases[] = {
        {"marks stored", [&] {
             // The result counts the marks written. C.O.D. and Lift gate change, the latter found
             // despite its case; the unknown name is passed over and "Nothing" is off already,
             // which makes 2.
             EXPECT_EQ(StoreAccessorialMarks(td, {{"C.O.D.", true}, {"lift GATE", true},
                                                  {"Gone from the table", true},
                                                  {"Nothing", false}}),
                       2);
         },
         {{"C.O.D.", true}, {"Halvard KEEPTIME", false}, {"Inside delivery", false},
          {"Lift gate", true}, {"Nothing", false}, {"Single shipment", false}}},
        {"the same marks again", [&] {
             EXPECT_EQ(StoreAccessorialMarks(td, {{"C.O.D.", true}, {"Lift gate", true}}), 0);
         },
         {{"C.O.D.", true}, {"Halvard KEEPTIME", false}, {"Inside delivery", false},
          {"Lift gate", true}, {"Nothing", false}, {"Single shipment", false}}},
        {"a mark written by a statement", [&] {
             // This write goes round StoreAccessorialMarks, so the kept list has to notice a
             // change made directly in the table.
             db.execute("UPDATE accessorials SET apply = 0 WHERE Name = 'C.O.D.'");
         },
         {{"C.O.D.", false}, {"Halvard KEEPTIME", false}, {"Inside delivery", false},
          {"Lift gate", true}, {"Nothing", false}, {"Single shipment", false}}},
        {"the user's marks stored over it", [&] {
             // Only C.O.D. differs, because the statement before turned it off. Compared with an
             // outdated list it would seem to be on still: the result would be 0 and the mark
             // would stay off.
             EXPECT_EQ(StoreAccessorialMarks(td, {{"C.O.D.", true}, {"Lift gate", true}}), 1);
         },
         {{"C.O.D.", true}, {"Halvard KEEPTIME", false}, {"Inside delivery", false},
          {"Lift gate", true}, {"Nothing", false}, {"Single shipment", false}}},
        {"a row added and one removed", [&] {
             Transaction t(db);
             db.execute("INSERT INTO accessorials (Name, apply) VALUES ('Appointment', 1)");
             db.execute("DELETE FROM accessorials WHERE Name = 'Nothing'");
             t.commit();
         },
         {{"Appointment", true}, {"C.O.D.", true}, {"Halvard KEEPTIME", false},
          {"Inside delivery", false}, {"Lift gate", true}, {"Single shipment", false}}},
        {"writes undone", [&] {
             // The list is read inside the transaction on purpose. It must show the deletion there
             // (5 rows), and that reading must not outlive the rollback, after which all 6 rows
             // are back.
             Transaction t(db);
             db.execute("DELETE FROM accessorials WHERE Name = 'Appointment'");
             EXPECT_EQ(MainWindowAccessorials(td).size(), 5u);
             t.rollback();
         },
         {{"Appointment", true}, {"C.O.D.", true}, {"Halvard KEEPTIME", false},
          {"Inside delivery", false}, {"Lift gate", true}, {"Single shipment", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        EXPECT_EQ(MainWindowAccessorials(td), c.listed);
        // The second call, with no write between, checks that the list as kept equals the one just
        // read.
        EXPECT_EQ(MainWindowAccessorials(td), c.listed);
    }
}

// The quote window's picks are written as listed, a name the table lost is passed over, and
// clearing them leaves every "temp on" off (a reserved row's too) and "apply" as it was.
TEST_F(AddOns, QuoteWindowPicksAreStoredAndClearedInTheTable) {
    open();
    td.dbTariff->execute("UPDATE accessorials SET apply = 1 WHERE Name = 'Lift gate'");
    // Picked first, so that the false mark stored next has something to turn off.
    pick("C.O.D.");
    // Only the rows named here are written: SFX, which is not in the list, keeps its "temp on"
    // until the picks are cleared.
    SetQuoteWindowPicks(td, {{"C.O.D.", false},
                             {"Inside delivery", true},
                             {"Gone from the table", true},
                             {"Lift gate", true}});
    struct Mark {
        const char* name;
        bool tempOn;
    } marks[] = {{"C.O.D.", false},   {"Inside delivery", true}, {"Lift gate", true},
                 {"Nothing", false},  {"SFX", true},             {"Single shipment", false}};
    for (const Mark& m : marks) EXPECT_EQ(tempOn(m.name), m.tempOn) << m.name;

    ClearQuoteWindowPicks(td);
    for (const Mark& m : marks) EXPECT_FALSE(tempOn(m.name)) << m.name;
    // Lift gate is fourth in name order. Its "temp on" was set and cleared above, and its "apply"
    // must have come through both.
    EXPECT_EQ(MainWindowAccessorials(td)[3], (ListedAccessorial{"Lift gate", true}));
}

// The total in Canadian funds: the total as shown (to the cent) times the rate, on the row below
// the last, captioned for the land charges alone on an offshore quote; nothing for a quote priced
// in Canadian dollars or a rate at par; a rate that is no plain number names its setting.
TEST_F(AddOns, CanadianFundsRowConvertsTheShownTotal) {
    // The row appears only for a rate above 1 on a quote not priced in Canadian dollars: 100.00 x
    // 1.35 = 135.00. The caption repeats the rate as the user typed it, trailing zeros included.
    struct Case {
        const char* name;
        std::uint8_t origCountry, destCountry;
        const char* offshoreZip;
        const char* rate;
        CanadianFundsResult result;
        std::vector<std::string> row;  // the row written below QuoteRow 7
    } cases[] = {
        // 100.004 is taken as the $100.00 shown: 150.00, not 150.01.
        {"to the US", kCountryUS, kCountryCanada, "", "1.5", CanadianFundsResult::Shown,
         {"8 |  |  | Charges in Canadian Funds at exchange rate of 1.5 | $150.00"}},
        {"to Hawaii", kCountryUS, kCountryUS, "96813", "1.3500", CanadianFundsResult::Shown,
         {"8 |  |  | Land Charges in Canadian Funds at exchange rate of 1.3500 | $135.00"}},
        {"from Canada", kCountryCanada, kCountryUS, "", "1.3500", CanadianFundsResult::Shown,
         {"8 |  |  | Charges in Canadian Funds at exchange rate of 1.3500 | $135.00"}},
        {"within Canada", kCountryCanada, kCountryCanada, "", "1.3500",
         CanadianFundsResult::AlreadyCanadian, {}},
        {"at par", kCountryUS, kCountryUS, "", "1", CanadianFundsResult::RateNotSet, {}},
        {"below par", kCountryUS, kCountryUS, "", "0.75", CanadianFundsResult::RateNotSet, {}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings->Save(settings::kExchangeRate, c.rate);
        q = QuoteState();
        grid = QuoteGrid();
        q.Orig.Country = c.origCountry;
        q.Dest.Country = c.destCountry;
        q.OffshoreZip = c.offshoreZip;
        // No layout runs here; the row number and the total are set by hand as a finished quote
        // would leave them, so the new row must be row 8.
        q.QuoteRow = 7;
        q.QuoteTotal = 100.004f;
        EXPECT_EQ(ShowCanadianFunds(td, *settings, q, grid), c.result);
        // The rate text is taken over into the loaded settings in every case, even when no row is
        // written.
        EXPECT_EQ(td.settings.ExchangeRateText, c.rate);
        EXPECT_EQ(DescribeGrid(grid), c.row);
        const bool shown = c.result == CanadianFundsResult::Shown;
        EXPECT_EQ(q.QuoteRow, shown ? 8 : 7);
        // Showing the row also rounds the stored total to the cent; a quote that gets no row keeps
        // its total untouched.
        EXPECT_FLOAT_EQ(q.QuoteTotal, shown ? 100.0f : 100.004f);
        // The row is recognised from the grid itself, so row 8 counts only when it was written,
        // and the row above it never does.
        EXPECT_EQ(IsCanadianFundsRow(grid, 8), shown);
        EXPECT_FALSE(IsCanadianFundsRow(grid, 7));
    }
    for (const char* bad : {"1,35", "1e400", "abc"}) {
        settings->Save(settings::kExchangeRate, bad);
        q = QuoteState();
        grid = QuoteGrid();
        q.QuoteRow = 7;
        try {
            ShowCanadianFunds(td, *settings, q, grid);
            ADD_FAILURE() << bad << " accepted";
        } catch (const DataError& e) {
            EXPECT_NE(e.description().find("exchangerate"), std::string::npos)
                << bad << ": " << e.description();
        }
        // The rate is refused before anything is written: the grid stays empty and QuoteRow does
        // not move.
        EXPECT_TRUE(DescribeGrid(grid).empty()) << bad;
        EXPECT_EQ(q.QuoteRow, 7) << bad;
    }
}

}  // namespace
}  // namespace quotiva
