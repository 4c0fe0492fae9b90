// The class procedures the rating steps share: density brackets on dense-freight and ordinary
// lanes, the lowest class of a shipment, and the class the quote shows under an FAK profile.
#include <gtest/gtest.h>

#include "rating/freight_classes.h"

namespace quotiva {
namespace {

TEST(DensityToClass, BracketsOnDenseAndOrdinaryLanes) {
    struct Case {
        std::string density;
        const char* dense;
        const char* ordinary;
    } cases[] = {
        {"60", "70", "100"},     {"50", "70", "100"},     {"49.99", "77.5", "100"},
        {"35", "77.5", "100"},   {"34.9", "85", "100"},   {"30", "85", "100"},
        {"22.5", "92.5", "100"}, {"22.49", "100", "100"}, {"10", "100", "100"},
        {"9.99", "110", "110"},  {"8", "110", "110"},     {"7.5", "125", "125"},
        {"6", "125", "125"},     {"5", "150", "150"},     {"4", "150", "150"},
        {"3.99", "250", "250"},  {"2", "250", "250"},     {"1.5", "300", "300"},
        {"1", "300", "300"},     {"0.5", "400", "400"},   {"0", "400", "400"},
        // Only the leading number counts; text without one is a density of 0.
        {"12 pcf", "100", "100"}, {"heavy", "400", "400"}, {"", "400", "400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("density '" + c.density + "'");
        EXPECT_EQ(DensityToClass(c.density, 80012), c.dense);
        EXPECT_EQ(DensityToClass(c.density, 5012), c.ordinary);
    }
}

TEST(DensityToClass, ALaneIsDenseWhenItsCodeBeginsWith80) {
    struct Case {
        std::int32_t code;
        bool dense;
    } cases[] = {
        {80001, true},  {80255, true}, {8050, true},  // grid 8, line 50: the text begins "80"
        {8150, false},  {8001, true},  {12080, false}, {5080, false}, {99099, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(DensityToClass("22.5", c.code), c.dense ? "92.5" : "100");
    }
}

TEST(LowestLineClass, TheNumericallyLowestOfTheFirstLines) {
    QuoteState q;
    const char* classes[] = {"150", "77.5", "100", "50", "500"};
    for (int i = 0; i < kLineCount; ++i) q.Lines[static_cast<std::size_t>(i)].Class = classes[i];
    EXPECT_EQ(LowestLineClass(q, 3), 77.5f);
    EXPECT_EQ(LowestLineClass(q, 4), 50.0f);
    EXPECT_EQ(LowestLineClass(q, 1), 150.0f);
    EXPECT_EQ(LowestLineClass(q, 0), 150.0f);
    // Compared as numbers, not as texts ("100" sorts before "77.5").
    q.Lines[0].Class = "77.5";
    q.Lines[1].Class = "100";
    EXPECT_EQ(LowestLineClass(q, 2), 77.5f);
}

TEST(ShownClassForLine, TheActualClassWhileAProfileIsInForce) {
    QuoteState q;
    q.Lines[2].ActualClass = "100";
    q.FakApplies = true;
    EXPECT_EQ(ShownClassForLine(q, "70", 2), "100");
    EXPECT_EQ(ShownClassForLine(q, "anything", 2), "100");
    q.FakApplies = false;
    EXPECT_EQ(ShownClassForLine(q, "70", 2), "70");
}

}  // namespace
}  // namespace quotiva
