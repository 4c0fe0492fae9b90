// Whole ratings on a small fixture installation: the classes of the lines, the FAK profile, the
// lane's grid line and factors, the discount program and floor, and every weight-break column,
// with hand-checked charges; the errors a rating raises; and what a bill's and a rate sheet's
// options change in the same steps.
#include <gtest/gtest.h>

#include "common/numeric.h"
#include "rating/break_charges.h"
#include "rating/quote_run.h"
#include "rating/rating_errors.h"
#include "rating/rating_steps.h"
#include "rating_fixture.h"
#include "tariffdata/data_error.h"

namespace quotiva {
namespace {

using testing::Pcts;
using testing::Profile;

// Atlanta (HGL) to Dallas (HGL, a 5% bump, so lane factor B is 1.05) on grid 1, line 1; Toronto
// to Calgary on a dense-freight grid (80) or an ordinary one (5).
class QuoteRun : public testing::RatingTest {
protected:
    static constexpr std::int32_t kUsLane = 1001;
    static constexpr std::int32_t kDenseLane = 80001;
    static constexpr std::int32_t kOrdinaryLane = 5001;

    void SetUp() override {
        addZip("30301", "G01", "GA");
        addZip("75201", "G05", "TX");
        addRows("ziparbs", {{"75201", 0.05}});
        addDiscount("ALL", 1, 0, "00.00",
                    Pcts{"40.0", "45.0", "46.0", "47.0", "48.0", "49.0", "50.0", "51.0", "52.0",
                         "53.0", "54.0"});
        addDiscount("ALL", 254, 0, "00.00", "28.0");
        writeGrid("01", {{9000, 4000, 3400, 2800, 2300, 1900, 1500, 1300, 1100, 1000, 900}});
        writeGrid("80", {{6000, 2000, 1800, 1600, 1400, 1200, 1000, 900, 800, 700, 600}});
        writeGrid("05", {{7000, 2500, 2300, 2100, 1900, 1700, 1500, 1300, 1100, 1000, 900}});
    }
    void openAndSetFloors() {
        open();
        td.settings.HglInterFloor = "85.00";
    }
    void usLane() {
        setPoints("30301", "GA", "75201", "TX");
        q.GridCode = kUsLane;
    }
    void canadianLane(std::int32_t code) {
        setPoints("M5V3L9", "ON", "T2P1J9", "AB");
        q.GridCode = code;
    }
    void setLines(std::initializer_list<std::pair<const char*, const char*>> lines) {
        q.Lines = {};
        std::size_t i = 0;
        for (const auto& [w, cls] : lines) {
            q.Lines[i].Weight = w;
            q.Lines[i].ClassBox = cls;
            ++i;
        }
    }
    std::string cents(float v) const { return FormatFixed2(v); }
    void expectColumn(int c, const char* gross, const char* discount, const char* net) {
        SCOPED_TRACE("column " + std::to_string(c));
        EXPECT_EQ(cents(q.Break.GrossCharge[c]), gross);
        EXPECT_EQ(cents(q.Break.DiscountAmount[c]), discount);
        EXPECT_EQ(cents(q.Break.NetCharge[c]), net);
    }
};

TEST_F(QuoteRun, OneLineOnAUsLane) {
    addFak("ALL", 1, 0, Profile());
    openAndSetFloors();
    usLane();
    setLines({{"1200", "85"}});
    RateQuote(td, q);

    EXPECT_EQ(q.Lines[0].Class, "85");
    EXPECT_EQ(q.LaneFactorA, 1.0f);
    EXPECT_EQ(q.LaneFactorB, 1.05f);
    EXPECT_EQ(q.GridRate[3], 2800);
    EXPECT_EQ(q.LaneFloor, "85.00");
    EXPECT_EQ(q.OrigCompany, "HGL");
    EXPECT_EQ(q.DestCompany, "HGL");
    const BreakResults& b = q.Break;
    EXPECT_EQ(b.NaturalBreak, 3);
    EXPECT_EQ(b.LastBreak, 8);
    // Class 85 in the 1,000-lb column: 28.00 x 0.85 = 23.80, x 1.05 = 24.99.
    EXPECT_EQ(cents(b.LineRate[3][0]), "24.99");
    expectColumn(3, "299.88", "140.94", "158.94");
    // 2,000-lb column: 12 cwt at 20.53 plus 800 lb of deficit.
    EXPECT_EQ(cents(b.LineCharge[4][0]), "246.36");
    EXPECT_EQ(cents(b.DeficitCharge[4]), "164.24");
    expectColumn(4, "410.60", "197.09", "213.51");
    expectColumn(8, "1964.00", "1021.28", "942.72");
    // The minimum charge 94.50 less 40% is 56.70, raised to the 85.00 floor.
    expectColumn(0, "94.50", "37.80", "85.00");
    EXPECT_TRUE(q.MinChargeApplies);
    EXPECT_EQ(LowestChargeBreak(q), 3);
}

TEST_F(QuoteRun, FiveLinesOnAUsLane) {
    openAndSetFloors();  // no FAK row at all: no profile
    usLane();
    setLines({{"150", "50"}, {"230.5", "77.5"}, {"412", "100"}, {"99", "125"}, {"64", "500"}});
    RateQuote(td, q);

    const BreakResults& b = q.Break;
    EXPECT_EQ(b.LineCount, 5);
    EXPECT_EQ(b.TotalWeight, 955);  // 230.5 lb is 230, the even pound
    EXPECT_EQ(b.NaturalBreak, 2);
    EXPECT_EQ(b.LastBreak, 7);
    // 17.85 x 1.5 cwt is 26.7749... in single precision: the line charge adds 0.00001.
    EXPECT_EQ(cents(b.LineCharge[2][0]), "26.78");
    EXPECT_EQ(cents(b.LineCharge[2][4]), "114.24");
    expectColumn(2, "395.92", "182.12", "213.80");
    // 45 lb of deficit at class 50's 14.70 is 6.6149...: with 0.00001 it is 6.62.
    EXPECT_EQ(cents(b.DeficitRate[3]), "14.70");
    EXPECT_EQ(b.DeficitWeight[3], 45);
    EXPECT_EQ(cents(b.DeficitCharge[3]), "6.62");
    expectColumn(3, "332.68", "156.36", "176.32");
    expectColumn(7, "1110.66", "566.44", "544.22");
    EXPECT_EQ(LowestChargeBreak(q), 3);
    EXPECT_FALSE(q.FakApplies);
}

TEST_F(QuoteRun, AnFakProfileRatesTheLineAsItsMappedClass) {
    addFak("ALL", 1, 0, Profile({{6, 4}}));  // 85 as 70
    openAndSetFloors();
    usLane();
    setLines({{"1200", "70"}});
    RateQuote(td, q);
    const BreakResults asSeventy = q.Break;
    EXPECT_FALSE(q.FakApplies);

    setLines({{"1200", "85"}});
    RateQuote(td, q);
    EXPECT_TRUE(q.FakApplies);
    EXPECT_EQ(q.Lines[0].Class, "70");
    EXPECT_EQ(q.Lines[0].ActualClass, "85");
    for (int c = 0; c < kBreakCount; ++c) {
        EXPECT_EQ(q.Break.NetCharge[c], asSeventy.NetCharge[c]) << c;
        EXPECT_EQ(q.Break.LineRate[c][0], asSeventy.LineRate[c][0]) << c;
    }
}

TEST_F(QuoteRun, ClassesComeFromTheClassBoxesOffCanadianLanes) {
    openAndSetFloors();
    usLane();
    setLines({{"100", "77.5"}, {"100", " 100"}, {"100", "92.50"}});
    q.Lines[0].Density = "50";  // densities count only between Canadian points
    RateQuote(td, q);
    EXPECT_EQ(q.Lines[0].Class, "77.5");
    EXPECT_EQ(q.Lines[1].Class, "100");
    EXPECT_EQ(q.Lines[2].Class, "92.5");
}

TEST_F(QuoteRun, DensitiesGiveTheClassesBetweenCanadianPoints) {
    open();
    struct Case {
        std::int32_t code;
        std::vector<std::string> classes;
        const char* minimum;
    } cases[] = {
        {kDenseLane, {"77.5", "110", "400", "125"}, "60.00"},
        {kOrdinaryLane, {"100", "110", "400", "125"}, "70.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        canadianLane(c.code);
        setLines({{"300", "50"}, {"200", "50"}, {"50", "50"}});
        q.Lines[0].Density = "40";
        q.Lines[1].Density = "9.99";
        q.Lines[2].Density = "0.5";
        // A line without density keeps the class it had.
        q.Lines[3].Class = "125";
        RateQuote(td, q);
        for (std::size_t i = 0; i < c.classes.size(); ++i)
            EXPECT_EQ(q.Lines[i].Class, c.classes[i]) << "line " << i;
        // The lane's own grid file was read.
        EXPECT_EQ(cents(q.Break.GrossCharge[0]), c.minimum);
        // Ontario to Alberta: the east-west minimums apply to the 28.0 program.
        EXPECT_EQ(q.SavedDiscountPct[6], "28.0");
        EXPECT_EQ(q.DiscountPct[5], "30.0");
        EXPECT_EQ(q.DiscountPct[6], "40.0");
        EXPECT_EQ(q.DiscountPct[7], "50.0");
        EXPECT_EQ(q.LaneFloor, "");
    }
}

TEST_F(QuoteRun, EveryRatingStartsWithoutTheLastQuotesTaxes) {
    openAndSetFloors();
    usLane();
    setLines({{"1200", "85"}});
    q.GstAmount = q.QstAmount = q.HstAmount = q.HstAmount2 = q.TaxAmount5 = q.TaxAmount6 = 9;
    RateQuote(td, q);
    EXPECT_EQ(q.GstAmount, 0);
    EXPECT_EQ(q.QstAmount, 0);
    EXPECT_EQ(q.HstAmount, 0);
    EXPECT_EQ(q.HstAmount2, 0);
    EXPECT_EQ(q.TaxAmount5, 0);
    EXPECT_EQ(q.TaxAmount6, 0);
}

TEST_F(QuoteRun, WhatCannotBeRatedIsRefusedWithItsError) {
    openAndSetFloors();
    usLane();
    setLines({{"1200", "85"}});
    RateQuote(td, q);
    ASSERT_EQ(q.Break.NaturalBreak, 3);

    setLines({{"60000", "85"}, {"40000", "85"}});
    EXPECT_EQ(testing::ErrorNumber([&] { RateQuote(td, q); }), kErrShipmentTooHeavy);
    EXPECT_EQ(q.Break.NaturalBreak, 0);
    EXPECT_EQ(q.Break.NetCharge[3], 0);

    // A shipping location whose region map lacks the destination's state.
    setLines({{"1200", "85"}});
    q.Orig.IsShipLoc = true;
    EXPECT_EQ(testing::ErrorNumber([&] { RateQuote(td, q); }), kErrNoDiscountRow);

    q.Orig.IsShipLoc = false;
    q.GridCode = 7001;  // no grid file 7
    EXPECT_EQ(testing::ErrorNumber([&] { RateQuote(td, q); }), kErrFile);
}

// The same steps for a bill and a sheet's row, on the US lane with class 85 rated as 70: a bill
// keeps the classes it was given (not its class boxes) and may put one discount in every
// column; a sheet's row rates one bare class net at lane factors 1 and touches neither the
// lines nor the columns.
TEST_F(QuoteRun, BillsAndSheetRowsRunTheStepsWithTheirOwnOptions) {
    addFak("ALL", 1, 0, Profile({{6, 4}}));  // 85 as 70
    openAndSetFloors();
    usLane();
    struct Case {
        const char* name;
        // A shipment's options, or none for a sheet's row of class 85.
        std::optional<RatingOptions> shipment;
        const char* classAfter;      // line 0's class once rated
        const char* discount3;       // column 3's discount percentage
        // Column 3 (1,000 lb): gross, discount, net; "" where the columns are not rated.
        const char *gross3, *off3, *net3;
        const char* netMinimum;
    } cases[] = {
        // 12 cwt at 28.00 x 0.70 = 19.60, x 1.05 = 20.58: 246.96, less 47% = 116.07.
        {"bill", RatingOptions::Bill(std::nullopt), "70", "47.0", "246.96", "116.07", "130.89",
         "85.00"},
        // 33.5% of 246.96 is 82.73; the minimum charge 94.50 less 31.66 is 62.84, under the floor.
        {"bill at 33.5", RatingOptions::Bill("33.5"), "70", "33.5", "246.96", "82.73", "164.23",
         "85.00"},
        // An empty special discount is none: net equals gross, 94.50 is above the floor.
        {"bill at none", RatingOptions::Bill(""), "70", "", "246.96", "0.00", "246.96", "94.50"},
        {"sheet row", std::nullopt, "85", "47.0", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The class box says 100; a bill's line carries its class already.
        setLines({{"1200", "100"}});
        q.Lines[0].Class = "85";
        q.FakApplies = false;
        q.Break.NetCharge[3] = 1.25f;
        q.GstAmount = q.TaxAmount6 = 9;
        std::optional<ClassCellRates> cells;
        if (c.shipment)
            RateShipment(td, q, *c.shipment);
        else
            cells = RateClassCells(td, q, 85);
        EXPECT_EQ(q.Lines[0].Class, c.classAfter);
        EXPECT_EQ(q.DiscountPct[3], c.discount3);
        EXPECT_EQ(q.SavedDiscountPct[3], "47.0");  // the lane's own level
        EXPECT_EQ(q.GstAmount, 0);
        EXPECT_EQ(q.TaxAmount6, 0);
        if (c.shipment) {
            expectColumn(3, c.gross3, c.off3, c.net3);
            EXPECT_EQ(cents(q.Break.NetCharge[0]), c.netMinimum);
            continue;
        }
        // The sheet's cells: 90.00 less 40% is 54.00; 28.00 x 0.85 = 23.80 less 47% is 12.61;
        // lane factor B (1.05) is not applied.
        ASSERT_TRUE(cells.has_value());
        EXPECT_EQ(FormatFixed2((*cells)[0]), "54.00");
        EXPECT_EQ(FormatFixed2((*cells)[3]), "12.61");
        EXPECT_FALSE(q.FakApplies);
        EXPECT_EQ(q.Break.NetCharge[3], 1.25f);
    }
}

}  // namespace
}  // namespace quotiva
