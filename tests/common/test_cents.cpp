// The exact-arithmetic cents against the text-based definitions they replace: every cent
// boundary (a half cent) of the amounts a quote meets and the doubles on either side of it, the
// amounts the engine actually rounds (singles times tariff factors), and millions of random
// values of every magnitude.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "common/cents.h"
#include "common/numeric.h"

namespace quotiva {
namespace {

constexpr double kAddends[] = {0.0, 0.00001, 0.0001};

// Counts the values where the two routes differ and reports the first few, so one failing run
// shows the pattern without flooding the log.
class Comparer {
public:
    // The format, and the rounding without addend, against one reference text.
    void check(double v) {
        ++checked_;
        const std::string text = FormatFixed2ByText(v);
        if (FormatFixed2(v) != text) fail(v, -1);
        same(RoundToCents(v, 0.0), ParseAmountSingle(text), v, 0.0);
    }
    // The same, and the rounding after each addend the engine uses.
    void checkAddends(double v) {
        check(v);
        for (double addend : kAddends) same(RoundToCents(v, addend), RoundToCentsByText(v, addend), v, addend);
    }
    void checkWithNeighbours(double v) {
        check(v);
        check(std::nextafter(v, 0.0));
        check(std::nextafter(v, v < 0 ? -std::numeric_limits<double>::infinity()
                                      : std::numeric_limits<double>::infinity()));
    }
    void expectNoDifference() const {
        EXPECT_EQ(failures_, 0u) << "of " << checked_ << " values";
        EXPECT_GT(checked_, 0u);
    }

private:
    void same(float fast, float text, double v, double addend) {
        // Compared bit for bit: -0 and +0 must agree too.
        if (std::signbit(fast) != std::signbit(text) || !(fast == text)) fail(v, addend);
    }
    void fail(double v, double addend) {
        if (failures_++ < 10)
            ADD_FAILURE() << "value " << std::hexfloat << v << std::defaultfloat << " ("
                          << FormatFixed2ByText(v) << ") addend " << addend;
    }
    std::uint64_t checked_ = 0;
    std::uint64_t failures_ = 0;
};

TEST(ExactCents, AgreesWithTheTextAtEveryCentBoundaryAndItsNeighbours) {
    Comparer c;
    // Every boundary up to $10,000, either sign: the rates, charges, discounts and taxes of
    // most quotes. The addends only move the value the same arithmetic then rounds.
    for (std::int64_t n = 0; n < 1000000; ++n) {
        const double half = (static_cast<double>(n) + 0.5) / 100.0;
        c.checkWithNeighbours(half);
        if (n % 16 == 0) c.checkWithNeighbours(-half);
    }
    // Beyond, up to where the arithmetic hands over to the text: boundaries on a sparse,
    // irregular stride, and the last ones below the limit.
    for (std::int64_t n = 1000000; n < 400000000000000; n = n + n / 1000 + 7919)
        c.checkWithNeighbours((static_cast<double>(n) + 0.5) / 100.0);
    for (std::int64_t n = 3999999999990; n < 4000000000000 + 10; ++n) {
        c.checkWithNeighbours((static_cast<double>(n) + 0.5) / 100.0);
        c.checkWithNeighbours(static_cast<double>(n) / 100.0);
    }
    c.expectNoDifference();
}

TEST(ExactCents, AgreesWithTheTextOnTheAmountsTheEngineRounds) {
    // Rates per 100 lb and charges held in single precision, times the factors and shares the
    // engine applies, as the engine forms them in double.
    Comparer c;
    const double factors[] = {1.0, 0.65, 0.85, 1.07, 1.1, 1.15, 1.5, 1.015, 1.3, 0.124, 0.05};
    for (std::int32_t cents = 0; cents < 100000; cents += 1) {
        const float amount = static_cast<float>(cents / 100.0);
        for (double f : factors) c.check(static_cast<double>(amount) * f);
        c.checkAddends(static_cast<double>(amount) * 1234 / 100);
    }
    c.expectNoDifference();
}

TEST(ExactCents, AgreesWithTheTextOnMillionsOfRandomValues) {
    Comparer c;
    std::mt19937_64 rng(20261217);
    std::uniform_real_distribution<double> exponent(-8.0, 14.0);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 700000; ++i) {
        // Magnitudes spread evenly over 22 decades, either sign.
        const double v = std::pow(10.0, exponent(rng));
        if (i % 8 == 0)
            c.checkAddends((bits(rng) & 1) ? -v : v);
        else
            c.check((bits(rng) & 1) ? -v : v);
    }
    for (int i = 0; i < 100000; ++i) {
        // Any bit pattern a double can hold (NaN, infinities, subnormals and huge values
        // included); the arithmetic must hand what it cannot do exactly to the text.
        const std::uint64_t b = bits(rng);
        double v;
        static_assert(sizeof v == sizeof b);
        std::memcpy(&v, &b, sizeof v);
        c.check(v);
        c.check(static_cast<double>(static_cast<float>(v)));
    }
    for (int i = 0; i < 1000000; ++i)
        c.check(std::ldexp(static_cast<double>(bits(rng) >> 11), -20));  // 0 to 8.6e9, 20 fraction bits
    c.expectNoDifference();
}

TEST(ExactCents, RoundsHalvesAwayFromZeroOnTheExactBinaryValue) {
    struct Case {
        double v;
        bool exact;
        std::int64_t cents;
    } cases[] = {
        {0.125, true, 13},    {-0.125, true, -13},      {2.675, true, 267},  // 2.67499999...
        {1.005, true, 100},   {0.0049999, true, 0},     {-0.004, true, 0},
        {0.005, true, 1},     {353.955, true, 35395},   {-0.0, true, 0},  // 353.95499...
        {2.345, true, 235},  // 2.34500000000000019...
        {39999999999999.99, true, 3999999999999999},    {4.0e13, false, 0},
        {std::numeric_limits<double>::infinity(), false, 0},
        {std::numeric_limits<double>::quiet_NaN(), false, 0},
    };
    for (const Case& k : cases) {
        std::int64_t cents = -77;
        EXPECT_EQ(ExactCents(k.v, cents), k.exact) << k.v;
        EXPECT_EQ(cents, k.exact ? k.cents : -77) << k.v;
    }
    // The dollar formats take their digits from the same count.
    EXPECT_EQ(FormatDollars(-1234567.125), "-$1,234,567.13");
    EXPECT_EQ(FormatDollarsPlain(-0.004), "$0.00");
    EXPECT_EQ(FormatDollars(-1234567.005), FormatDollarsByText(-1234567.005));
    EXPECT_EQ(FormatDollarsPlain(1e20), FormatDollarsPlainByText(1e20));
}

}  // namespace
}  // namespace quotiva
