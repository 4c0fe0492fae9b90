// Weight-break charges computed from a quote state set up by hand: a grid line, lane factors,
// discount percentages and a floor. Expected amounts were worked out by hand, cent rounding step
// by step, and are compared as the quote shows them ("#0.00").
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/numeric.h"
#include "rating/break_charges.h"
#include "rating/rating_errors.h"
#include "tariffdata/data_error.h"

namespace quotiva {
namespace {

using Grid = std::array<std::int32_t, 11>;

// Minimum $80.00, then class-100 rates per 100 lb falling with the break.
constexpr Grid kGrid = {8000, 3000, 2500, 2000, 1600, 1200, 1000, 900, 800, 700, 600};

struct Line {
    std::string weight;
    std::string cls;
};

QuoteState Shipment(const std::vector<Line>& lines, const Grid& grid = kGrid,
                    const std::string& pct = "00.0", const std::string& floor = "00.00",
                    float factorA = 1, float factorB = 1) {
    QuoteState q;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        q.Lines[i].Weight = lines[i].weight;
        q.Lines[i].Class = lines[i].cls;
    }
    std::copy(grid.begin(), grid.end(), q.GridRate.begin());
    for (int c = 0; c < kBreakCount; ++c) q.DiscountPct[static_cast<std::size_t>(c)] = pct;
    q.LaneFloor = floor;
    q.LaneFactorA = factorA;
    q.LaneFactorB = factorB;
    return q;
}

std::string Cents(float v) {
    return FormatFixed2(v);
}

// What one column should hold, as the quote shows it.
struct ColumnExpect {
    int column;
    std::string gross, discount, net;
};

void ExpectColumns(const QuoteState& q, const std::vector<ColumnExpect>& columns) {
    for (const auto& e : columns) {
        SCOPED_TRACE("column " + std::to_string(e.column));
        EXPECT_EQ(Cents(q.Break.GrossCharge[e.column]), e.gross);
        EXPECT_EQ(Cents(q.Break.DiscountAmount[e.column]), e.discount);
        EXPECT_EQ(Cents(q.Break.NetCharge[e.column]), e.net);
    }
}

TEST(BreakCharges, NaturalAndLastColumnAtTheWeightBounds) {
    struct Case {
        std::string weight;
        int natural, last, quoted;
        std::vector<ColumnExpect> columns;
    } cases[] = {
        // Under 500 lb: the minimum charge is priced, the 500-lb column is cheapest (1 lb of
        // deficit at $25.00).
        {"499", 1, 6, 2,
         {{0, "80.00", "0.00", "80.00"},
          {1, "149.70", "0.00", "149.70"},
          {2, "125.00", "0.00", "125.00"},
          {6, "1000.00", "0.00", "1000.00"},
          {7, "0.00", "0.00", "0.00"}}},
        // Half a pound goes to the even pound: 499.5 is 500 lb.
        {"499.5", 2, 7, 2, {{2, "125.00", "0.00", "125.00"}, {1, "0.00", "0.00", "0.00"}}},
        {"498.5", 1, 6, 2, {{1, "149.40", "0.00", "149.40"}}},
        {"500", 2, 7, 2,
         {{0, "80.00", "0.00", "80.00"},
          {2, "125.00", "0.00", "125.00"},
          {7, "1350.00", "0.00", "1350.00"},
          {1, "0.00", "0.00", "0.00"},
          {8, "0.00", "0.00", "0.00"}}},
        {"1999", 3, 8, 4,
         {{0, "80.00", "0.00", "80.00"},
          {3, "399.80", "0.00", "399.80"},
          {4, "320.00", "0.00", "320.00"},
          {8, "1600.00", "0.00", "1600.00"}}},
        // From 2,000 lb the minimum-charge column is not priced.
        {"2000", 4, 9, 4,
         {{0, "0.00", "0.00", "0.00"},
          {4, "320.00", "0.00", "320.00"},
          {9, "1750.00", "0.00", "1750.00"}}},
        {"30000", 10, 10, 10, {{10, "1800.00", "0.00", "1800.00"}, {9, "0.00", "0.00", "0.00"}}},
        {"99999", 10, 10, 10, {{10, "5999.94", "0.00", "5999.94"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight + " lb");
        QuoteState q = Shipment({{c.weight, "100"}});
        ComputeBreakCharges(q);
        EXPECT_EQ(q.Break.LineCount, 1);
        EXPECT_EQ(q.Break.NaturalBreak, c.natural);
        EXPECT_EQ(q.Break.LastBreak, c.last);
        EXPECT_EQ(LowestChargeBreak(q), c.quoted);
        ExpectColumns(q, c.columns);
    }
}

TEST(BreakCharges, OneLineRatedAtAHeavierColumnChargesDeficitWeightAtItsOwnRate) {
    // 400 lb at class 100, $25.00 in the 1,000-lb column: 100.00 for the line and 600 lb of
    // deficit at the same rate.
    Grid grid = kGrid;
    grid[3] = 2500;
    QuoteState q = Shipment({{"400", "100"}}, grid);
    ComputeBreakCharges(q);
    const BreakResults& b = q.Break;
    EXPECT_EQ(Cents(b.LineRate[3][0]), "25.00");
    EXPECT_EQ(b.BreakWeight[3], 1000);
    EXPECT_EQ(b.DeficitWeight[3], 600);
    EXPECT_EQ(Cents(b.LineCharge[3][0]), "100.00");
    EXPECT_EQ(Cents(b.DeficitCharge[3]), "150.00");
    EXPECT_EQ(Cents(b.GrossCharge[3]), "250.00");
    // The natural column of a one-line shipment has no deficit.
    EXPECT_EQ(b.BreakWeight[1], 0);
    EXPECT_EQ(b.DeficitWeight[1], 0);
}

TEST(BreakCharges, SeveralLinesChargeTheDeficitAtTheLowestClass) {
    // 300 lb at class 100 and 100 lb at class 70. In the 500-lb column the 100 lb of deficit go
    // at class 70's $17.50, not line 0's $25.00.
    QuoteState q = Shipment({{"300", "100"}, {"100", "70"}, {"", "50"}});
    ComputeBreakCharges(q);
    const BreakResults& b = q.Break;
    EXPECT_EQ(b.LineCount, 2);
    EXPECT_EQ(b.TotalWeight, 400);
    EXPECT_EQ(Cents(b.LineRate[1][1]), "21.00");
    EXPECT_EQ(Cents(b.LineCharge[1][0]), "90.00");
    EXPECT_EQ(Cents(b.LineCharge[1][1]), "21.00");
    EXPECT_EQ(Cents(b.GrossCharge[1]), "111.00");
    // The lowest class counts the shipment's lines only, not the class left on the blank line.
    EXPECT_EQ(Cents(b.DeficitRate[2]), "17.50");
    EXPECT_EQ(b.DeficitWeight[2], 100);
    EXPECT_EQ(Cents(b.DeficitCharge[2]), "17.50");
    EXPECT_EQ(Cents(b.GrossCharge[2]), "110.00");
    // Each column sums its own lines: the 1,000-lb column is 60 + 14 + 600 lb at $14.00.
    EXPECT_EQ(Cents(b.GrossCharge[3]), "158.00");
    EXPECT_EQ(b.LineChargeSum, b.GrossCharge[6]);
}

TEST(BreakCharges, TheSmallAddendIsAddedWhereTheRatingAddsIt) {
    struct Case {
        const char* what;
        std::vector<Line> lines;
        int column;
        std::int32_t rate;
        std::string pct;
        ColumnExpect expect;
        std::string deficit;
    } cases[] = {
        // A 25.025 discount: one line rounds it with the addend (25.03), several lines without
        // (25.02, since 100.10 is held as 100.0999...).
        {"one line, discount", {{"1000", "100"}}, 3, 1001, "25.0", {3, "100.10", "25.03", "75.07"},
         "0.00"},
        {"two lines, discount", {{"500", "100"}, {"500", "100"}}, 3, 1001, "25.0",
         {3, "100.10", "25.02", "75.08"}, "0.00"},
        // 250 lb of deficit at $10.03 is 25.0749...: one line rounds it without the addend
        // (25.07), several lines with it (25.08); the line charges always add it.
        {"one line, deficit", {{"750", "100"}}, 3, 1003, "00.0", {3, "100.30", "0.00", "100.30"},
         "25.07"},
        {"two lines, deficit", {{"250", "100"}, {"500", "100"}}, 3, 1003, "00.0",
         {3, "100.31", "0.00", "100.31"}, "25.08"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid grid = kGrid;
        grid[static_cast<std::size_t>(c.column)] = c.rate;
        QuoteState q = Shipment(c.lines, grid, c.pct);
        ComputeBreakCharges(q);
        ExpectColumns(q, {c.expect});
        EXPECT_EQ(Cents(q.Break.DeficitCharge[c.column]), c.deficit);
    }
}

TEST(BreakCharges, EachRateAndMinimumChargeStepRoundsWithTheSmallAddend) {
    // Each case puts one step's amount just below half a cent, so only the addend lifts it to
    // the next cent; every other step of the case lands clear of a half cent.
    struct Case {
        const char* what;
        std::int32_t minimum, rate1;  // GridRate(0) and GridRate(1) in cents
        float factorA, factorB;
        std::string weight;
        ColumnExpect expect;
        std::string rate;  // LineRate(1, 0), for the column-1 cases
    } cases[] = {
        // 21822 x 1.177 is 25684.4949... cents: 25684.50, so 256.845 dollars rounds to 256.85.
        {"minimum charge, lane factor A", 21822, 3000, 1.177f, 1, "300",
         {0, "256.85", "64.21", "192.64"}, ""},
        // 6449 x 1.15 = 7416.35; x 1.07 = 7935.4949... cents: 7935.50, so 79.36.
        {"minimum charge, lane factor B", 6449, 3000, 1.15f, 1.07f, "300",
         {0, "79.36", "19.84", "59.52"}, ""},
        // 5050 x 1.07 = 5403.50 cents; 54.035 dollars held as 54.0349... rounds to 54.04.
        {"minimum charge in dollars", 5050, 3000, 1, 1.07f, "300", {0, "54.04", "13.51", "40.53"},
         ""},
        // 25.0% of 50.10 is 12.525, held as 12.5249...: 12.53.
        {"minimum charge discount", 5010, 3000, 1, 1, "300", {0, "50.10", "12.53", "37.57"}, ""},
        // 10.03 (held as 10.0299...) x 1.5 is 15.0449...: 15.05.
        {"rate, lane factor A", 8000, 1003, 1.5f, 1, "100", {1, "15.05", "3.76", "11.29"},
         "15.05"},
        // 150 lb at 10.03 is 15.0449...: the natural column's charge is 15.05.
        {"one line in its natural column", 8000, 1003, 1, 1, "150", {1, "15.05", "3.76", "11.29"},
         "10.03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid grid = kGrid;
        grid[0] = c.minimum;
        grid[1] = c.rate1;
        QuoteState q = Shipment({{c.weight, "100"}}, grid, "25.0", "00.00", c.factorA, c.factorB);
        ComputeBreakCharges(q);
        ExpectColumns(q, {c.expect});
        if (!c.rate.empty()) {
            EXPECT_EQ(Cents(q.Break.LineRate[1][0]), c.rate);
        }
    }
}

TEST(BreakCharges, LaneFactorsScaleEveryRateAndTheMinimumChargeInCents) {
    // Factor A 1.07, factor B 1.155, class 77.5, 10.0% everywhere; the minimum charge 81.23
    // scaled to 100.39. In column 2 the discount 12.025 rounds up with the one-line addend.
    Grid grid = kGrid;
    grid[0] = 8123;
    grid[1] = 3017;
    grid[2] = 2511;
    QuoteState q = Shipment({{"300", "77.5"}}, grid, "10.0", "00.00", 1.07f, 1.155f);
    ComputeBreakCharges(q);
    const BreakResults& b = q.Break;
    ExpectColumns(q, {{0, "100.39", "10.04", "90.35"},
                      {1, "86.70", "8.67", "78.03"},
                      {2, "120.25", "12.03", "108.22"}});
    EXPECT_EQ(Cents(b.LineRate[1][0]), "28.90");
    EXPECT_EQ(Cents(b.LineRate[2][0]), "24.05");
    EXPECT_EQ(Cents(b.DeficitCharge[2]), "48.10");
    // The natural column's 78.03 is below the minimum charge's 90.35: the minimum is quoted.
    EXPECT_EQ(LowestChargeBreak(q), 0);
    EXPECT_FALSE(q.MinChargeApplies);
}

TEST(BreakCharges, TheFloorRaisesOnlyTheMinimumCharge) {
    // 300 lb at 25.0% everywhere: minimum 80.00 - 20.00 = 60.00; the cheapest column is the
    // natural one at 90.00 - 22.50 = 67.50.
    struct Case {
        std::string floor;
        std::string net0;
        bool minApplies;
        int quoted;
    } cases[] = {
        {"75.00", "75.00", true, 0},  // above both: the floor is quoted
        {"60.01", "60.01", true, 1},  // raised, yet still below the cheapest column
        {"60.00", "60.00", false, 1},
        {"50.00", "60.00", false, 1},
        {"00.00", "60.00", false, 1},
        {"", "60.00", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("floor '" + c.floor + "'");
        QuoteState q = Shipment({{"300", "100"}}, kGrid, "25.0", c.floor);
        ComputeBreakCharges(q);
        EXPECT_EQ(Cents(q.Break.GrossCharge[0]), "80.00");
        EXPECT_EQ(Cents(q.Break.DiscountAmount[0]), "20.00");
        EXPECT_EQ(Cents(q.Break.NetCharge[0]), c.net0);
        EXPECT_EQ(Cents(q.Break.NetCharge[1]), "67.50");
        EXPECT_EQ(q.MinChargeApplies, c.minApplies);
        EXPECT_EQ(LowestChargeBreak(q), c.quoted);
    }
}

TEST(BreakCharges, LowestChargeBreakKeepsTheLighterOfEqualColumns) {
    struct Case {
        const char* what;
        std::int32_t total;
        float net0;
        std::vector<float> nets;  // columns 1 to 6
        int quoted;
    } cases[] = {
        {"equal nets in columns 3 and 5", 600, 10, {500, 300, 200, 250, 200, 260}, 3},
        {"cheapest below the minimum", 600, 95, {120, 100, 90, 92, 91, 93}, 0},
        {"cheapest equal to the minimum", 600, 95, {120, 100, 95, 96, 97, 98}, 3},
        {"from 2,000 lb the minimum column is never quoted", 2000, 95, {120, 100, 90, 92, 91, 93},
         3},
        {"all equal", 600, 10, {50, 50, 50, 50, 50, 50}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QuoteState q;
        q.Break.TotalWeight = c.total;
        q.Break.NaturalBreak = 1;
        q.Break.LastBreak = 6;
        q.Break.NetCharge[0] = c.net0;
        for (std::size_t i = 0; i < c.nets.size(); ++i) q.Break.NetCharge[i + 1] = c.nets[i];
        EXPECT_EQ(LowestChargeBreak(q), c.quoted);
    }
}

TEST(BreakCharges, AShipmentOf100000LbIsRefusedAndLeavesNoEarlierRatingBehind) {
    QuoteState q = Shipment({{"60000", "100"}, {"39999", "100"}}, kGrid, "25.0", "75.00");
    ComputeBreakCharges(q);
    ASSERT_EQ(q.Break.NaturalBreak, 10);

    q.Lines[1].Weight = "40000";
    try {
        ComputeBreakCharges(q);
        FAIL() << "100,000 lb was rated";
    } catch (const DataError& e) {
        EXPECT_EQ(e.number(), kErrShipmentTooHeavy);
        EXPECT_NE(e.description().find("100000 lb"), std::string::npos) << e.description();
    }
    EXPECT_EQ(q.Break.NaturalBreak, 0);
    EXPECT_EQ(q.Break.LastBreak, 0);
    for (int c = 0; c < kBreakCount; ++c) {
        EXPECT_EQ(q.Break.NetCharge[c], 0) << c;
        EXPECT_EQ(q.Break.GrossCharge[c], 0) << c;
    }

    // Five lines that only together reach the limit are refused too.
    QuoteState five = Shipment({{"20000", "100"},
                                {"20000", "100"},
                                {"20000", "100"},
                                {"20000", "100"},
                                {"20000", "100"}});
    try {
        ComputeBreakCharges(five);
        FAIL() << "five lines of 20,000 lb were rated";
    } catch (const DataError& e) {
        EXPECT_EQ(e.number(), kErrShipmentTooHeavy);
    }
}

TEST(BreakCharges, AQuoteShowsNothingOfTheShipmentRatedBeforeIt) {
    // A heavy shipment fills columns 4 to 9; the light one after it rates columns 1 to 6 and
    // the minimum charge. The heavy columns read 0 afterwards, not the earlier shipment's charges.
    QuoteState q = Shipment({{"2000", "100"}, {"500", "70"}});
    ComputeBreakCharges(q);
    ASSERT_GT(q.Break.NetCharge[9], 0);
    ASSERT_GT(q.Break.LineCharge[4][1], 0);

    q.Lines[0].Weight = "100";
    q.Lines[1].Weight = "";
    ComputeBreakCharges(q);
    EXPECT_EQ(q.Break.LineCount, 1);
    EXPECT_EQ(q.Break.LastBreak, 6);
    for (int c = 7; c < kBreakCount; ++c) {
        EXPECT_EQ(q.Break.NetCharge[c], 0) << c;
        EXPECT_EQ(q.Break.DeficitCharge[c], 0) << c;
    }
    for (int c = 0; c < kBreakCount; ++c) EXPECT_EQ(q.Break.LineCharge[c][1], 0) << c;
    EXPECT_EQ(q.Break.DeficitRate[4], 0);
}

TEST(BreakCharges, NetAfterBreakDiscount) {
    QuoteState q;
    q.DiscountPct[3] = "25.0";
    q.DiscountPct[4] = "00.0";
    q.DiscountPct[5] = "";
    EXPECT_EQ(NetAfterBreakDiscount(q, 100, 3), "75.00");
    EXPECT_EQ(NetAfterBreakDiscount(q, 100, 4), "100.00");
    EXPECT_EQ(NetAfterBreakDiscount(q, 100, 5), "100.00");
    // 100.10 less 25.025 (+0.00001, held in single precision) is 75.0749..., shown 75.07.
    EXPECT_EQ(NetAfterBreakDiscount(q, 100.1f, 3), "75.07");
    // Half of 10.01 is 5.005: the addend puts the discount above it, so the net is 5.00.
    q.DiscountPct[6] = "50.0";
    EXPECT_EQ(NetAfterBreakDiscount(q, 10.01f, 6), "5.00");
}

TEST(BreakCharges, MaxAndMinSingleReturnTheFirstOfEqualArguments) {
    EXPECT_EQ(MaxSingle(3, 2), 3);
    EXPECT_EQ(MaxSingle(2, 3), 3);
    EXPECT_EQ(MinSingle(3, 2), 2);
    EXPECT_EQ(MinSingle(2, 3), 2);
    // -0 and 0 compare equal; the sign tells which argument came back.
    EXPECT_TRUE(std::signbit(MaxSingle(-0.0f, 0.0f)));
    EXPECT_FALSE(std::signbit(MaxSingle(0.0f, -0.0f)));
    EXPECT_TRUE(std::signbit(MinSingle(-0.0f, 0.0f)));
    EXPECT_FALSE(std::signbit(MinSingle(0.0f, -0.0f)));
}

}  // namespace
}  // namespace quotiva
