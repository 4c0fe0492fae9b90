#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "common/numeric.h"

namespace quotiva {
namespace {

// Every digit of a double, so a failing case shows which binary value was really tested.
std::string Exact(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        std::string text;
        double expected;
    };
    const std::vector<Case> cases = {
        {"40.0", 40.0},
        {"1,200", 1.0},  // a comma ends the number
        {"", 0.0},
        {"abc", 0.0},
        {"K1A0B1", 0.0},
        {" 12.5kg", 12.5},
        {"\t 7", 7.0},
        {"-3", -3.0},
        {"+4", 4.0},
        {".5", 0.5},
        {"-.25", -0.25},
        {"5.", 5.0},
        {"0.1", 0.1},  // correctly rounded, same double as the literal
        {"1.2.3", 1.2},
        {"12-3", 12.0},
        {".", 0.0},
        {"-", 0.0},
        {"--3", 0.0},
        {"0x10", 0.0},
        {"007", 7.0},
        // Blanks and tabs are skipped anywhere inside the number.
        {"1 2", 12.0},
        {"  \t8 0 0 lbs", 800.0},
        {"- 3", -3.0},
        {"1 . 5", 1.5},
        // Exponents, including ones that are ignored for lack of digits.
        {"1e3", 1000.0},
        {"1E+2", 100.0},
        {"1e-2", 0.01},
        {"2.5e 2", 250.0},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"1e-x", 1.0},
        {"1ex", 1.0},
        {"1e3e4", 1000.0},
        {"1e3.5", 1000.0},
        {"e5", 0.0},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Val(c.text), c.expected) << "text: \"" << c.text << "\"";
    }
}

TEST(Val, NegativeZeroReadsAsPlainZero) {
    // A "-0" entry must not later print as "-0".
    EXPECT_FALSE(std::signbit(Val("-0")));
    EXPECT_FALSE(std::signbit(Val("-0.00")));
}

TEST(IsNumeric, AcceptsNumbersAndRejectsEverythingElse) {
    struct Case {
        std::string text;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"12345", true},     {" 12 ", true},   {"\t3\t", true}, {"0", true},      {"1.5", true},
        {".5", true},        {"5.", true},     {"-.5", true},   {"+7", true},     {"1,200", true},
        {"-1,234.50", true}, {"1,2", true},  // commas are not checked for groups of three
        {"1e5", true},       {"1.5E-3", true}, {"1e+5", true},  {"", false},      {"   ", false},
        {".", false},        {"-", false},     {"+", false},    {"1234A", false}, {"K1A0B1", false},
        {"abc", false},      {"1 2", false},   {"- 5", false},  {"--1", false},   {"1..2", false},
        {"1.2.3", false},    {",12", false},   {"12,", false},  {"1,,2", false},  {"1.2,3", false},
        {"-,1", false},      {"1e", false},    {"1e+", false},  {"e5", false},    {".e5", false},
        {"1e5.5", false},    {"1e5x", false},  {"$12", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumeric(c.text), c.expected) << "text: \"" << c.text << "\"";
    }
}

TEST(FormatFixed2, RoundsTheExactBinaryValueHalfAwayFromZero) {
    struct Case {
        double v;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0.0, "0.00"},
        {5.0, "5.00"},
        {0.1, "0.10"},
        {1234.5, "1234.50"},
        // Exact ties go away from zero, not to even.
        {0.125, "0.13"},
        {0.375, "0.38"},
        {0.625, "0.63"},
        {-0.125, "-0.13"},
        {-0.625, "-0.63"},
        // Decimal-looking ties are decided by the stored value.
        {2.675, "2.67"},  // 2.67499999...
        {1.005, "1.00"},  // 1.00499999...
        {0.015, "0.01"},  // 0.01499999..., although 0.015 * 100 == 1.5 in doubles
        {0.045, "0.04"},  // likewise
        {0.005, "0.01"},  // 0.00500000000000000010...
        {8.345, "8.35"},  // 8.34500000000000063...
        {-2.675, "-2.67"},
        // Rounding up carries into the whole dollars.
        {9.999, "10.00"},
        {99.996, "100.00"},
        {999.995, "1000.00"},  // 999.99500000000000454...
        {-9.999, "-10.00"},
        // Values that round to zero never keep the sign.
        {-0.0, "0.00"},
        {-0.001, "0.00"},
        {-0.004999, "0.00"},
        {-0.005, "-0.01"},  // stored just above half a cent
        // Large amounts, where a double holds only a few bits of fraction.
        {1e15, "1000000000000000.00"},
        {1e15 + 0.125, "1000000000000000.13"},
        {999999999999999.875, "999999999999999.88"},
        {-999999999999999.875, "-999999999999999.88"},
        {4e-320, "0.00"},  // subnormal
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixed2(c.v), c.expected) << "v = " << Exact(c.v);
    }
}

TEST(FormatDollars, AddsDollarSignAndOptionalThousandsCommas) {
    struct Case {
        double v;
        std::string grouped;
        std::string plain;
    };
    const std::vector<Case> cases = {
        {0.0, "$0.00", "$0.00"},
        {0.5, "$0.50", "$0.50"},
        {100.0, "$100.00", "$100.00"},
        {999.99, "$999.99", "$999.99"},
        {1000.0, "$1,000.00", "$1000.00"},
        {1234.5, "$1,234.50", "$1234.50"},
        {123456.0, "$123,456.00", "$123456.00"},
        {1234567.891, "$1,234,567.89", "$1234567.89"},
        {999.995, "$1,000.00", "$1000.00"},  // the carry opens a new group
        {0.125, "$0.13", "$0.13"},
        {2.675, "$2.67", "$2.67"},
        {-12.5, "-$12.50", "-$12.50"},
        {-1234.5, "-$1,234.50", "-$1234.50"},
        {-0.001, "$0.00", "$0.00"},
        {1e15 + 0.125, "$1,000,000,000,000,000.13", "$1000000000000000.13"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDollars(c.v), c.grouped) << "v = " << Exact(c.v);
        EXPECT_EQ(FormatDollarsPlain(c.v), c.plain) << "v = " << Exact(c.v);
    }
}

TEST(ParseAmountSingle, ReadsFormattedAmountsAsSingle) {
    struct Case {
        std::string text;
        float expected;
    };
    const std::vector<Case> cases = {
        {"$1,234.50", 1234.5f},
        {"-$12.50", -12.5f},
        {"$1,234,567.89", 1234567.875f},  // the nearest float
        {"$1234567.89", 1234567.875f},
        {"12.34", 12.34f},
        {"0.00", 0.0f},
        {"$0.00", 0.0f},
        {"", 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseAmountSingle(c.text), c.expected) << "text: \"" << c.text << "\"";
    }
}

TEST(ParseAmountSingle, ReadsBackEveryFormattedCentAmount) {
    // Formatting then reading back must land on the float of the cent amount itself, for
    // both layouts and across comma groups.
    for (int cents = -1000000; cents <= 1000000; cents += 31) {
        const double amount = cents / 100.0;
        const float expected = ToSingle(amount);
        ASSERT_EQ(ParseAmountSingle(FormatDollars(amount)), expected) << "cents = " << cents;
        ASSERT_EQ(ParseAmountSingle(FormatDollarsPlain(amount)), expected) << "cents = " << cents;
        ASSERT_EQ(ParseAmountSingle(FormatFixed2(amount)), expected) << "cents = " << cents;
    }
}

TEST(RoundToCents, AddsTheLegacyNudgeBeforeRounding) {
    struct Case {
        double v;
        bool default_addend;
        double addend;
        float expected;
    };
    const std::vector<Case> cases = {
        // The default 0.00001 tips values just under half a cent.
        {1.004999999, true, 0, 1.01f},
        {1.004999999, false, 0.0, 1.0f},
        {2.675, true, 0, 2.68f},
        {2.675, false, 0.0, 2.67f},
        {0.125, false, 0.0, 0.13f},
        {1.00495, true, 0, 1.0f},
        {1.00495, false, 0.0001, 1.01f},
        {1.0049, false, 0.0001, 1.0f},
        // For negatives the nudge pulls toward zero.
        {-0.125, false, 0.0, -0.13f},
        {-0.125, true, 0, -0.12f},
        {-1.005, true, 0, -1.0f},
        {-0.001, true, 0, 0.0f},
        // The result is a Single: cents of large amounts are not kept exactly.
        {1234567.891, true, 0, 1234567.875f},
        {12.0, true, 0, 12.0f},
    };
    for (const Case& c : cases) {
        const float got = c.default_addend ? RoundToCents(c.v) : RoundToCents(c.v, c.addend);
        EXPECT_EQ(got, c.expected)
            << "v = " << Exact(c.v)
            << (c.default_addend ? " (default addend)" : ", addend = " + Exact(c.addend));
    }
}

// Cents of a shown amount, read off its text.
std::int64_t ShownCents(double v) {
    const std::string t = FormatFixed2(v);
    const std::size_t point = t.find('.');
    const bool negative = t[0] == '-';
    const std::int64_t whole = std::stoll(t.substr(negative ? 1 : 0, point - (negative ? 1 : 0)));
    const std::int64_t cents = whole * 100 + std::stoll(t.substr(point + 1));
    return negative ? -cents : cents;
}

TEST(AddShownAmount, TheTotalIsTheSumOfTheAmountsAsShown) {
    struct Case {
        float start;
        std::vector<double> amounts;
        const char* total;
    } cases[] = {
        // A net charge, a flat service and a fuel surcharge of half a cent over 81.37: shown
        // 241.29 + 75.00 + 81.38, which the unrounded sum (397.665) printed as 397.66.
        {241.29f, {75.0, 81.375}, "397.67"},
        // Amounts rounded down and up in turn, each a third of a cent off its row.
        {100.0f, {10.333, 10.333, 10.333, 10.336, 10.336}, "151.67"},
        {0.0f, {0.004, 0.004, 0.004}, "0.00"},
        {0.0f, {0.005, 0.005}, "0.02"},
        {50.0f, {}, "50.00"},
        // Amounts already in cents add as they are, up to the largest totals a quote can show.
        {65000.99f, {8.0, 0.01}, "65009.00"},
    };
    for (const Case& c : cases) {
        float total = c.start;
        for (double a : c.amounts) total = AddShownAmount(total, a);
        EXPECT_EQ(FormatFixed2(total), c.total) << "from " << c.start;
    }
    // Chains of amounts of every fraction of a cent: the printed total is the sum of the
    // printed amounts, cent for cent.
    std::uint32_t seed = 2002;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int chain = 0; chain < 20000; ++chain) {
        float total = ToSingle(static_cast<double>(next() % 3000000) / 100.0);
        std::int64_t shown = ShownCents(total);
        for (int i = 0; i < 6; ++i) {
            const double amount = ToSingle(static_cast<double>(next() % 5000000) / 1000.0);
            total = AddShownAmount(total, amount);
            shown += ShownCents(amount);
        }
        ASSERT_EQ(ShownCents(total), shown) << "chain " << chain;
    }
}

TEST(RoundHalfEven, RoundsExactHalvesToEven) {
    struct Case {
        double v;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {0.0, 0},
        {7.0, 7},
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {2.4999, 2},
        {2.5000001, 3},
        {2.6, 3},
        {0.49999999999999994, 0},  // floor(v + 0.5) would give 1
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-2.4, -2},
        {-2.6, -3},
        {1e6 + 0.5, 1000000},
        {1e6 + 1.5, 1000002},
        {2147483646.5, 2147483646},
        {-2147483648.4, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.v), c.expected) << "v = " << Exact(c.v);
    }
}

TEST(RoundHalfEven, SaturatesOutsideTheInt32Range) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(RoundHalfEven(2147483647.5), kMax);
    EXPECT_EQ(RoundHalfEven(3e9), kMax);
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()), kMax);
    EXPECT_EQ(RoundHalfEven(-3e9), kMin);
    EXPECT_EQ(RoundHalfEven(-std::numeric_limits<double>::infinity()), kMin);
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

TEST(ShortestText, PrintsSevenSignificantDigitsWithoutPadding) {
    struct Case {
        double v;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {77.5, "77.5"},
        {100.0, "100"},
        {92.5, "92.5"},
        {12.4f, "12.4"},  // 12.3999996185...
        {0.1f, "0.1"},    // 0.1000000014...
        {1 / 3.f, "0.3333333"},
        {2 / 3.f, "0.6666667"},
        {3.14159265f, "3.141593"},
        {0.5, "0.5"},
        {-3.0, "-3"},
        {-77.5, "-77.5"},
        {0.0, "0"},
        {-0.0, "0"},
        {1234567.89f, "1234568"},
        {16777216.0f, "16777220"},
        {123456789.0, "123456800"},
        {1e7, "10000000"},
        {9999999.5, "10000000"},  // rounding carries into a new digit
        {1e15, "1000000000000000"},
        {0.00001, "0.00001"},
        {1.5e-5, "0.000015"},
        {0.000123456789, "0.0001234568"},
        {1e-6, "1E-06"},
        {-2.5e-7, "-2.5E-07"},
        {1e16, "1E+16"},
        {1.5e20, "1.5E+20"},
        {1e100, "1E+100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortestText(c.v), c.expected) << "v = " << Exact(c.v);
    }
}

}  // namespace
}  // namespace quotiva
