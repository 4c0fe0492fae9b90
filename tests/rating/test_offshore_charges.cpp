// Alaska, Hawaii and Puerto Rico: the offshore charges one by one, and their rows on the quote.
#include <gtest/gtest.h>

#include "common/numeric.h"
#include "layout_fixture.h"
#include "rating/offshore_charges.h"
#include "rating/quote_layout.h"

namespace quotiva {
namespace {

using testing::DescribeGrid;
using testing::LayoutTest;
using testing::Rows;

// The two-way mix of units matters when a test changes a number here: Discount is a percentage (10
// takes 270.00 to 243.00), while FSC is a fraction (0.05 of 243.00 is 12.15). A backslash in a
// section name nests it under its state, and %20 in a key stands for a blank.
const char* const kCarrier =
    "[AK]\nDiscount=10\nFSC=0.05\n"
    "[HI]\nFSC=0.1\n"
    "[HI\\Ocean]\nL400=10\nL800=9\nL801=8\nmin=5000\n"
    "[HI\\Wharfage]\nCFT=1.5\nmin=40\nMilitaryBase=85\n"
    "[HI\\WillCall\\z13]\nCFT=2\nminchg=30\n"
    "[HI\\WillCall\\z48]\nCFT=3\nminchg=60\n"
    "[HI\\WillCall\\z911]\nCFT=4\nminchg=90\n"
    "[HI\\WillCall\\z1216]\nCFT=5\nminchg=120\n"
    "[PR]\nCFT=2.10\nCWT=18\nfloor=150\nbunker%20surcharge=1.5\nbunker%20min=20\ndocs=35\n";

// Each helper fills only the offshore fields of the quote, so a test of whole quote rows first
// calls usLane and simpleQuote for the land part and then one of these for the state.
class Offshore : public LayoutTest {
protected:
    void SetUp() override {
        carrierSettings(kCarrier);
        // zone text, AKZone, Class, minimum and five bracket rates in cents.
        addRows("AK Rates", {{"z2c100", 2, "100", 15000, 3000, 2600, 2200, 1900, 1600},
                             {"z2c70", 2, "70", 12000, 2400, 2100, 1800, 1500, 1300},
                             {"z3c100", 3, "100", 60000, 3000, 2600, 2200, 1900, 1600},
                             {"z1c100", 1, "100", 10000, 2000, 1800, 1500, 1200, 1000}});
        // After the zone come the minimum for one line and the rates per hundredweight for classes
        // 70, 100 and 150. Other classes have no rate here, which the tests without air service
        // rely on.
        addRows("AK Air Rates", {{101, 50.0, 10.0, 12.0, 15.0}});
        // The five rates step down as the volume grows, and the last number is the minimum: a
        // volume of 50 at 1.0 gives 50 and is raised to 75.
        addRows("HI Rates", {{5, "Oahu", 1.0, 0.9, 0.8, 0.7, 0.6, 75.0}});
        // The last four numbers are the rates per hundredweight below 3,000 lb, from 3,000 lb and
        // from 6,000 lb, then the minimum.
        addRows("PR charges", {{3, 0.5, "San Juan", 4.0, 3.5, 3.0, 45.0}});
        open();
    }
    // A zone above 100 is one with an air leg, so it gets a different ZIP. The zone is stored in
    // eight bits and must stay below 256.
    void alaska(int zone, const std::vector<std::pair<std::string, std::string>>& ls) {
        q.OffshoreState = "AK";
        q.DestIsAK = true;
        q.OffshoreZip = zone > 100 ? "99701" : "99501";
        q.OffshoreZone = static_cast<std::uint8_t>(zone);
        lines(ls);
    }
    void hawaii(int zone, const std::string& cube, const std::string& zip = "96813") {
        q.OffshoreState = "HI";
        q.DestIsHI = true;
        q.OffshoreZip = zip;
        q.OffshoreZone = static_cast<std::uint8_t>(zone);
        q.OceanCube = cube;
    }
    // Zone 3 is the one zone that SetUp gives a row in PR charges; another would find no delivery
    // rates.
    void puertoRico(const std::string& cube) {
        q.OffshoreState = "PR";
        q.DestIsPR = true;
        q.OffshoreZip = "00901";
        q.OffshoreZone = 3;
        q.OceanCube = cube;
    }
};

TEST_F(Offshore, AlaskaBeyondRatingScalesClassesAbove100AndRatesHeavierBrackets) {
    alaska(2, {{"1500", "150"}});
    // The call returns the cheapest column and leaves its working in q.Break, which the checks
    // below read. Zone 2 has no class 150 row, so the class 100 rate of 26.00 is scaled by 1.5 to
    // 39.00, and 15 x 39.00 = 585.00.
    EXPECT_EQ(FormatFixed2(ComputeOceanCharge(td, *settings, q, "", 1500)), "585.00");
    const BreakResults& b = q.Break;
    EXPECT_EQ(b.NaturalBreak, 2);
    EXPECT_EQ(b.LastBreak, 5);
    EXPECT_EQ(FormatFixed2(b.GrossCharge[0]), "225.00");  // 150.00 x 1.5
    struct Col {
        int c;
        const char *rate, *breakWeight, *deficitWeight, *gross;
    } cols[] = {{2, "39.00", "0.00", "0.00", "585.00"},
                {3, "33.00", "2000.00", "500.00", "660.00"},
                {4, "28.50", "5000.00", "3500.00", "1425.00"},
                {5, "24.00", "10000.00", "8500.00", "2400.00"}};
    // Columns above the natural one are rated at their own starting weight: column 3 needs 2,000
    // lb, so 500 lb of deficit is added and 20 x 33.00 = 660.00. Here no heavier column beats
    // 585.00.
    for (const Col& c : cols) {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(FormatFixed2(b.LineRate[c.c][0]), c.rate);
        EXPECT_EQ(FormatFixed2(b.BreakWeight[c.c]), c.breakWeight);
        EXPECT_EQ(FormatFixed2(b.DeficitWeight[c.c]), c.deficitWeight);
        EXPECT_EQ(FormatFixed2(b.GrossCharge[c.c]), c.gross);
    }
}

TEST_F(Offshore, AlaskaMinimumIsAFloorOnlyBelow2000Lb) {
    struct Case {
        const char* weight;
        const char* charge;
    } cases[] = {
        {"300", "600.00"},    // 3 cwt x 30.00 = 90.00, the minimum of 600.00 holds
        {"1999", "600.00"},   // the cheapest column, 440.00 at 2,000 lb, is below the minimum
        // 2,000 lb closes the bracket up to 2,000 lb, so the next column rates it without
        // deficit: 20 x 22.00, and no minimum from 2,000 lb.
        {"2000", "440.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        // A fresh quote for each weight keeps the lines and break results of the last case out of
        // this one.
        q = QuoteState();
        alaska(3, {{c.weight, "100"}});
        EXPECT_EQ(FormatFixed2(ComputeOceanCharge(td, *settings, q, "", std::stoi(c.weight))),
                  c.charge);
    }
}

TEST_F(Offshore, AlaskaSeveralLinesChargeTheDeficitAtTheLowestClassRate) {
    alaska(2, {{"600", "100"}, {"300", "70"}});
    // 900 lb: column 1; column 2 at 1,000 lb: 6 x 26 + 3 x 21 + 1 x 21 = 240.00.
    EXPECT_EQ(FormatFixed2(ComputeOceanCharge(td, *settings, q, "", 900)), "240.00");
    // The 100 lb short of 1,000 lb is charged at the class 70 rate, not at the 26.00 of class 100.
    // That brings column 2 to 240.00, below the 252.00 of column 1, so the heavier column wins.
    EXPECT_EQ(FormatFixed2(q.Break.DeficitRate[2]), "21.00");
    EXPECT_EQ(FormatFixed2(q.Break.GrossCharge[1]), "252.00");  // 6 x 30 + 3 x 24
}

TEST_F(Offshore, AlaskaAirChargeByClassWithItsMinimum) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> lines;
        float charge;
    } cases[] = {
        {{{"300", "150"}, {"1000", "70"}}, 150},  // 45 raised to 50, then 100
        {{{"500", "100"}}, 60},
        {{{"500", "100"}, {"200", "175"}}, kNoAirService},
    };
    // The minimum applies to each line, not to the sum: 45 becomes 50 before the 100 is added,
    // where a minimum on the total would leave 145. One line of a class without an air rate makes
    // the whole shipment kNoAirService, whatever the other lines are.
    for (const auto& c : cases) {
        q = QuoteState();
        alaska(101, c.lines);
        EXPECT_FLOAT_EQ(ComputeAlaskaAirCharge(td, q, 101), c.charge);
        // The zone rated is the argument, not the one in the quote, which still holds 101. Zone 99
        // answers a plain 0, which callers must keep apart from kNoAirService.
        EXPECT_FLOAT_EQ(ComputeAlaskaAirCharge(td, q, 99), 0);
    }
}

TEST_F(Offshore, HawaiiOceanWharfageZoneDeliveryAndWillCall) {
    hawaii(5, "400");
    // 400 x 10 = 4,000 is raised to the minimum of 5,000. The minimum belongs to the first volume
    // band only, so one unit more costs less.
    EXPECT_FLOAT_EQ(ComputeOceanCharge(td, *settings, q, "400", 900), 5000);  // the minimum
    EXPECT_FLOAT_EQ(ComputeOceanCharge(td, *settings, q, "401", 900), 3609);  // 9 x 401, no min
    EXPECT_FLOAT_EQ(ComputeOceanCharge(td, *settings, q, "900", 900), 7200);
    EXPECT_FLOAT_EQ(HawaiiWharfage(*settings, "10"), 40);
    EXPECT_FLOAT_EQ(HawaiiWharfage(*settings, "100"), 150);
    // For Hawaii the amount passed in is money, and the surcharge is a tenth of it. For Puerto
    // Rico the same argument is a weight.
    EXPECT_FLOAT_EQ(ComputeBunkerSurcharge(*settings, q, 1234.5f), 123.45f);

    struct Delivery {
        const char* cube;
        float charge;
    } zone[] = {{"50", 75}, {"100", 100}, {"150", 135}, {"250", 200}, {"350", 245},
                {"401", 240.6f}};
    // Each volume falls in a different rate band, and the whole volume takes that band's rate: 350
    // x 0.7 = 245, but 401 x 0.6 = 240.60. The charge may therefore drop as the volume rises.
    for (const Delivery& d : zone)
        EXPECT_FLOAT_EQ(OceanLinehaulCharge(td, *settings, q, d.cube, 900), d.charge) << d.cube;

    q.HawaiiWillCall = true;
    struct Band {
        int zone;
        float minimum;
    } bands[] = {{1, 30}, {3, 30}, {4, 60}, {8, 60}, {9, 90}, {11, 90}, {12, 120}, {16, 120}};
    // With will call set, the same function charges by the zone's band instead of the delivery
    // table. A volume of 1 stays below every minimum, so the result shows which band was chosen at
    // both ends of each range.
    for (const Band& b : bands) {
        q.OffshoreZone = static_cast<std::uint8_t>(b.zone);
        EXPECT_FLOAT_EQ(OceanLinehaulCharge(td, *settings, q, "1", 900), b.minimum) << b.zone;
    }
    q.OffshoreZone = 12;
    EXPECT_FLOAT_EQ(OceanLinehaulCharge(td, *settings, q, "100", 900), 500);  // 5 x 100
}

TEST_F(Offshore, PuertoRicoOceanBunkerAndZoneDelivery) {
    puertoRico("80");
    // 2.10 x 80 = 168 against 9 x 18 = 162 against the floor of 150.
    EXPECT_EQ(FormatFixed2(ComputeOceanCharge(td, *settings, q, "80", 900)), "168.00");
    EXPECT_FLOAT_EQ(ComputeBunkerSurcharge(*settings, q, 900), 20);     // 13.50 below the min
    // The surcharge is 1.5 per hundredweight: 40 x 1.5 = 60, above the minimum of 20.
    EXPECT_FLOAT_EQ(ComputeBunkerSurcharge(*settings, q, 4000), 60);
    struct Case {
        int weight;
        float charge;
    } cases[] = {{900, 45}, {2999, 119.96f}, {3000, 105}, {5999, 209.965f}, {6000, 180}};
    // 9 x 4.00 = 36 is raised to the minimum of 45. At 3,000 lb the lower rate covers the whole
    // weight, 30 x 3.50 = 105, less than the charge for 2,999 lb.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(OceanLinehaulCharge(td, *settings, q, "1", c.weight), c.charge)
            << c.weight;
}

TEST_F(Offshore, PuertoRicoQuoteRowsTwoApartAfterTheLandTotal) {
    userSettings("[Fuel%20Surcharge]\nfsc=10\n");
    // SetUp has already built a settings store, so it is built again to read the user file just
    // written.
    settings = std::make_unique<SettingsStore>(fx.file("user.ini"), fx.file("carrier.ini"));
    usLane();
    simpleQuote("900", 200.00f);
    puertoRico("80");
    ShowQuote(td, *settings, q, grid, ui, QuoteOf::MainWindowShipment);
    EXPECT_EQ(DescribeGrid(grid),
              Rows({{0, "100", "900 lbs", "$20.00", "$200.00"},
                    {2, "", "", "Net Charges", "$200.00"},
                    {3, "", "", "Fuel Surcharge 10%", "$20.00"},
                    {4, "", "", "TOTAL LAND CHARGES{black}", "$220.00{black}"},
                    {6, "", "", "OCEAN CHARGES", "$168.00"},
                    {8, "", "", "BUNKER SURCHARGE", "$20.00"},
                    {10, "", "", "DOCUMENT CHARGE", "$35.00"},
                    {12, "", "", "ZONE DLVY CHARGES", "$45.00"},
                    {14, "", "", "TOTAL CHARGES", "$488.00"}}));
    // QuoteTotal keeps the land part alone, 200.00 + 20.00; the 488.00 on the grid adds the
    // offshore charges without changing it.
    EXPECT_FLOAT_EQ(q.QuoteTotal, 220);
    EXPECT_EQ(q.QuoteRow, 14);
    EXPECT_EQ(grid.MarqueeText, "Thank you for choosing Halvard!");
    EXPECT_TRUE(grid.Complete);
}

TEST_F(Offshore, HawaiiMilitaryBaseWithWillCall) {
    usLane();
    simpleQuote("900", 200.00f);
    hawaii(12, "100", "96860");
    q.HawaiiWillCall = true;
    ShowQuote(td, *settings, q, grid, ui, QuoteOf::MainWindowShipment);
    // The bunker surcharge is a tenth of the ocean charge after its minimum, 5,000.00, not of the
    // 1,000.00 that the volume of 100 gives by rate.
    EXPECT_EQ(DescribeGrid(grid),
              Rows({{0, "100", "900 lbs", "$20.00", "$200.00"},
                    {2, "", "", "Net Charges", "$200.00"},
                    {4, "", "", "OCEAN CHARGES", "$5,000.00"},
                    {6, "", "", "BUNKER SURCHARGE", "$500.00"},
                    {8, "", "", "WHARFAGE CHARGE", "$150.00"},
                    {10, "", "", "WILL CALL CHARGES", "$500.00"},
                    {12, "", "", "MILITARY BASE CHARGE", "$85.00"},
                    {14, "", "", "TOTAL CHARGES", "$6,435.00"}}));
}

TEST_F(Offshore, AlaskaBeyondWithItsDiscountAndAirLeg) {
    usLane();
    simpleQuote("1500", 200.00f);
    alaska(101, {{"1500", "100"}});
    // The surcharge is 5 % of the discounted beyond charge, 243.00 x 0.05 = 12.15; the air charge
    // is not part of its base.
    ShowQuote(td, *settings, q, grid, ui, QuoteOf::MainWindowShipment);
    // Zone 101 is rated as zone 1: 15 x 18.00 = 270.00, less 10 % = 243.00; air 15 x 12.
    EXPECT_EQ(DescribeGrid(grid),
              Rows({{0, "100", "1500 lbs", "$20.00", "$200.00"},
                    {2, "", "", "Net Charges", "$200.00"},
                    {4, "", "", "BEYOND CHARGES", "$243.00"},
                    {6, "", "", "AIR CHARGES", "$180.00"},
                    {8, "", "", "BUNKER SURCHARGE", "$12.15"},
                    {10, "", "", "TOTAL CHARGES", "$635.15"}}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(grid.Complete);
}

// Without air service the quote cannot be totalled: the user is told, and the quote says it is
// not complete instead of showing a total without the air leg.
TEST_F(Offshore, AlaskaWithoutAirServiceShowsNoTotal) {
    usLane();
    simpleQuote("1500", 200.00f);
    alaska(101, {{"1500", "175"}});
    q.Lines[0].Class = "175";
    ShowQuote(td, *settings, q, grid, ui, QuoteOf::MainWindowShipment);
    const auto rows = DescribeGrid(grid);
    // Class 175 scales the class-100 rates by 1.75: 15 x 31.50 = 472.50, less 10 %.
    EXPECT_EQ(rows, Rows({{0, "175", "1500 lbs", "$20.00", "$200.00"},
                          {2, "", "", "Net Charges", "$200.00"},
                          {4, "", "", "BEYOND CHARGES", "$425.25"},
                          {6, "", "", "BUNKER SURCHARGE", "$21.26"}}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{
                               "HALVARD Service | Contact your HALVARD representative about "
                               "outbound service to this point. | 48"});
    EXPECT_FALSE(grid.Complete);

    // The next quote is whole again.
    q.Lines[0].Class = "100";
    // The same quote and grid are used again, so this shows that ShowQuote sets Complete anew each
    // time.
    ShowQuote(td, *settings, q, grid, ui, QuoteOf::MainWindowShipment);
    EXPECT_TRUE(grid.Complete);
}

// More rows than the window's 18: the grid grows and keeps every row.
TEST_F(Offshore, ALongQuoteGrowsTheGrid) {
    // Four accessorials of 10.00 raise the land total from 200.00 to 240.00 and add a row each.
    // They go straight into the database because SetUp has already opened it.
    for (const char* name : {"Inside delivery", "Lift gate", "Notify", "Residential"})
        td.dbTariff->execute("INSERT INTO accessorials VALUES (?1, 1, 0, 10, 0, 0)", {name});
    usLane();
    simpleQuote("900", 200.00f);
    hawaii(12, "100", "96860");
    ShowQuote(td, *settings, q, grid, ui, QuoteOf::MainWindowShipment);
    const auto rows = DescribeGrid(grid);
    // Rows are numbered from 0, so a total on row 19 needs 20 rows, two more than the window
    // shows.
    ASSERT_EQ(grid.Rows.size(), 17u + 1u + 2u);
    EXPECT_EQ(rows[6], "7 |  |  | TOTAL LAND CHARGES{black} | $240.00{black}");
    EXPECT_EQ(rows.back(), "19 |  |  | TOTAL CHARGES | $5,975.00");
    EXPECT_EQ(q.QuoteRow, 19);
}

}  // namespace
}  // namespace quotiva
