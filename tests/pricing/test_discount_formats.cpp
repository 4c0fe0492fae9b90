// The texts of the pricing rows: percentage and floor entries, the weight-break editor's leave
// rule and the tier test.
#include <gtest/gtest.h>

#include "pricing/discount_formats.h"

namespace quotiva {
namespace {

struct Case {
    const char* in;
    const char* out;
};

// A refused entry comes back as the text XX.X, not as an error. Blanks around the digits are
// dropped, so " 7 " gives 07.0, but a blank between digits refuses "5 5". The point must follow
// two digits: "25." becomes 25.0, while "5." and "2.55" are refused.
TEST(DiscountFormats, FormatPct1TakesDigitsWithAtMostOnePointStandingThird) {
    const Case cases[] = {
        {"5", "05.0"},     {"25", "25.0"},   {"25.", "25.0"}, {"25.5", "25.5"},
        {" 7 ", "07.0"},   {"00", "00.0"},   {"2.55", "XX.X"}, {"125.5", "XX.X"},
        {"125", "XX.X"},   {"5.", "XX.X"},   {".5", "XX.X"},  {"-5", "XX.X"},
        {"+5", "XX.X"},    {"ab", "XX.X"},   {"1e1", "XX.X"}, {"", "XX.X"},
        {"25.55", "XX.X"}, {"2..", "XX.X"},  {"5 5", "XX.X"}, {"tier", "XX.X"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatPct1(c.in), c.out) << "'" << c.in << "'";
}

// Missing decimals are filled with zeros, 75.5 to 75.50; a third decimal, as in 75.555, is
// refused.
TEST(DiscountFormats, FormatPct2TakesDigitsWithAtMostOnePointStandingThird) {
    const Case cases[] = {
        {"7", "07.00"},   {"75", "75.00"},   {"75.", "75.00"},     {"75.5", "75.50"},
        {"75.55", "75.55"}, {"175.55", "XX.XX"}, {"7.", "XX.XX"}, {".75", "XX.XX"},
        {"-7", "XX.XX"},  {"75.555", "XX.XX"}, {"7.55", "XX.XX"}, {"x", "XX.XX"},
        {"", "XX.XX"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatPct2(c.in), c.out) << "'" << c.in << "'";
}

// An underscore counts as an unfilled place, so "_5.5" gives 05.5. There is no refusal text here:
// an empty box and "-5" both give 00.0.
TEST(DiscountFormats, WeightBreakBoxIsPaddedToItsMaskAsLeavingItPadsIt) {
    const Case cases[] = {
        {"5", "05.0"},    {"25", "25.0"},  {"5.5", "05.5"},  {"0", "00.0"},   {"52.5", "52.5"},
        {"5_._", "05.0"}, {"_5.5", "05.5"}, {"__._", "00.0"}, {"", "00.0"},    {"0.5", "00.5"},
        {"05.0", "05.0"}, {"99.9", "99.9"}, {"-5", "00.0"},  {"25.0", "25.0"}, {"__.5", "00.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(PadWeightBreakText(c.in), c.out) << "'" << c.in << "'";
}

TEST(DiscountFormats, ARowIsTieredWhenAnyOfItsElevenPercentagesDiffers) {
    std::array<std::string, 11> p;
    p.fill("30.0");
    EXPECT_FALSE(IsTierDiscount(p));
    // Each pass changes one column in a fresh copy, so a comparison that left out a column would
    // fail with its number.
    for (std::size_t i = 0; i < p.size(); ++i) {
        auto one = p;
        one[i] = "30.5";
        EXPECT_TRUE(IsTierDiscount(one)) << "column " << i;
    }
}

}  // namespace
}  // namespace quotiva
