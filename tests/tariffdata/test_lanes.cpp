// Lanes: positions in the lane files, grid codes, grid lines and the two lane factors.
#include <sys/stat.h>

#include <filesystem>

#include "points_fixture.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/lanes.h"
#include "tariffdata/data_error.h"

namespace quotiva {
namespace {

using testing::GridLine;
using testing::ErrorNumber;
using testing::PointsTest;

// The product rule of the lane factors, spelled out for the expected values: each product is
// evaluated in double and stored in single precision.
float chain(std::initializer_list<double> factors) {
    float f = 1;
    for (double k : factors) f = static_cast<float>(static_cast<double>(f) * k);
    return f;
}

TEST(GridIndex, EndsAndSymmetry) {
    struct Case {
        std::int16_t a, b;
        std::int32_t p;
    } cases[] = {{1, 1, 1},       {1, 2, 2},           {1, 1052, 1052},     {2, 2, 1053},
                 {3, 2, 1054},    {2, 3, 1054},        {1052, 1, 1052},     {1052, 1052, 553878},
                 {1051, 1052, 553877}};
    for (const auto& c : cases) EXPECT_EQ(GridIndex(c.a, c.b), c.p) << c.a << "," << c.b;
}

TEST(GridIndex, NumbersEveryLaneOnceRowByRow) {
    // The upper triangle with its diagonal, row by row: each lane is the position after the
    // previous one, so every byte of the lane files belongs to exactly one lane.
    std::int32_t expected = 0;
    for (int lo = 1; lo <= 1052; ++lo)
        for (int hi = lo; hi <= 1052; ++hi) {
            ++expected;
            const auto a = static_cast<std::int16_t>(lo), b = static_cast<std::int16_t>(hi);
            ASSERT_EQ(GridIndex(a, b), expected) << lo << "," << hi;
            ASSERT_EQ(GridIndex(b, a), expected) << hi << "," << lo;
        }
    EXPECT_EQ(expected, 553878);
}

TEST_F(PointsTest, LaneGridCodeJoinsGridAndThreeDigitLine) {
    struct Case {
        std::int32_t p;
        std::uint8_t grid, line;
        std::string text;
    } cases[] = {{1, 7, 5, "7005"},           {1054, 12, 130, "12130"}, {2, 99, 99, "99099"},
                 {553878, 1, 255, "1255"},    {3, 5, 12, "5012"},       {4, 80, 1, "80001"},
                 {5, 0, 0, "0000"}};
    for (const auto& c : cases) setLane(c.p, c.grid, c.line);
    open();
    for (const auto& c : cases) EXPECT_EQ(LaneGridCode(td, c.p), c.text) << c.p;
    EXPECT_EQ(LaneGridCodeNumber(td, 3, 2), 12130);
    EXPECT_EQ(LaneGridCodeNumber(td, 1, 2), 99099);
    // Positions outside the lane files are file errors, not reads of other memory.
    for (std::int32_t p : {0, -1, 553879})
        EXPECT_EQ(ErrorNumber([&] { LaneGridCode(td, p); }), kErrBadFileLength) << p;
    EXPECT_EQ(ErrorNumber([&] { LaneGridCodeNumber(td, 0, 5); }), kErrBadFileLength);
}

class GridLines : public PointsTest {
protected:
    void SetUp() override {
        std::vector<GridLine> grid7;
        for (int n = 1; n <= 5; ++n) grid7.push_back(lineWith(1000 * n, n));
        // Byte order: the fifth line's minimum and last rate.
        grid7[4][0] = 2;
        grid7[4][10] = 0x01020304;
        writeGrid("07", grid7);
        std::vector<GridLine> grid12(130, GridLine{});
        grid12[129] = lineWith(130130, 130);
        // Rates no tariff can mean: a negative one, and one of $1,000,000 per hundredweight.
        grid12[0] = lineWith(1000, 1);
        grid12[0][3] = -5;
        grid12[1] = lineWith(2000, 2);
        grid12[1][10] = 100000000;
        writeGrid("12", grid12);
        // A grid file that ends in the middle of its second line.
        writeGrid("33", {lineWith(1)});
        testing::WriteFile(fx.file("grids/grid33.dat"),
                           testing::ReadFile(fx.file("grids/grid33.dat")) + std::string(10, 'x'));
        open();
    }
};

TEST_F(GridLines, TheCodeNamesTheFileAndTheLineOffset) {
    struct Case {
        std::int32_t code;
        GridLine expected;
    } cases[] = {
        // Grid 7 is "grid07.dat"; line 5 starts at byte 176.
        {7005, {2, 501, 502, 503, 5000, 505, 506, 507, 508, 509, 0x01020304}},
        {7001, lineWith(1000, 1)},
        // Grid 12, line 130 starts at byte 5676.
        {12130, lineWith(130130, 130)},
    };
    for (const auto& c : cases) {
        q.GridRate.fill(-7);
        ReadGridLine(td, q, c.code);
        for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(q.GridRate[i], c.expected[i]) << c.code;
        EXPECT_EQ(q.GridRate[11], -7);  // entry 11 is not part of the line
        EXPECT_EQ(q.LaneFactorA, 1.0f);
        EXPECT_EQ(q.LaneFactorB, 1.0f);
    }
}

TEST_F(GridLines, AMissingOrShortGridFileIsAnErrorAndNoLineIsKept) {
    struct Case {
        std::int32_t code;
        int error;
    } cases[] = {
        {8001, kErrFile},            // no grid08.dat
        {7006, kErrBadFileLength},   // grid07.dat has five lines
        {12131, kErrBadFileLength},
        {33002, kErrBadFileLength},  // only ten bytes of line 2
        {7000, kErrBadRecordNumber},
        {0, kErrFile},               // "0" names grid file "0"
        {99099, kErrFile},           // the no-service code has no grid file here
        {12001, kErrImplausibleNumber},  // a negative rate
        {12002, kErrImplausibleNumber},  // a rate of 100,000,000 cents
        {44001, kErrDataFileUnusable},   // grid44.dat is a FIFO: there, but no file to read
        {45001, kErrDataFileUnusable},   // grid45.dat is a folder
    };
    ASSERT_EQ(mkfifo(fx.file("grids/grid44.dat").c_str(), 0600), 0);
    std::filesystem::create_directory(fx.file("grids/grid45.dat"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ReadGridLine(td, q, 7002);
        q.LaneFactorA = q.LaneFactorB = 3.5f;
        EXPECT_EQ(ErrorNumber([&] { ReadGridLine(td, q, c.code); }), c.error);
        for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(q.GridRate[i], 0);
        EXPECT_EQ(q.LaneFactorA, 3.5f);
        EXPECT_EQ(q.LaneFactorB, 3.5f);
    }
}

TEST_F(GridLines, ALineIsReadOnceAndAFailedLineIsTriedAgain) {
    ReadGridLine(td, q, 7005);
    // Read once: later quotes of the run take the line without the file.
    std::filesystem::remove(fx.file("grids/grid07.dat"));
    q.GridRate.fill(-7);
    ReadGridLine(td, q, 7005);
    EXPECT_EQ(q.GridRate[10], 0x01020304);
    // A line that failed is not kept: once its file is whole, it reads.
    EXPECT_EQ(ErrorNumber([&] { ReadGridLine(td, q, 33002); }), kErrBadFileLength);
    writeGrid("33", {lineWith(1), lineWith(2000, 2)});
    ReadGridLine(td, q, 33002);
    EXPECT_EQ(q.GridRate[4], 2000);
}

// Lane factors on a few points: origins' service centers from Fullzip, bumps from ziparbs.
class LaneFactors : public PointsTest {
protected:
    void SetUp() override {
        addRows("Fullzip", {{"33101", "LMI"}, {"30301", "XAT"}, {"60601", "NCH"}});
        addRows("ziparbs", {{"39201", 0.05}, {"70112", 0.1}, {"30301", 0.0}, {"30302", -0.2}, {"30303", 150.0}, {"T0A 1A0", 0.05}});
        open();
    }
    void setEnds(const std::string& origZip, const std::string& origState,
                 const std::string& destZip, const std::string& destState) {
        q.Orig.Zip = origZip;
        q.Orig.Zip3 = origZip.substr(0, 3);
        q.Orig.State = origState;
        q.Dest.Zip = destZip;
        q.Dest.Zip3 = destZip.substr(0, 3);
        q.Dest.State = destState;
    }
};

TEST_F(LaneFactors, FactorAMultipliesInSinglePrecision) {
    struct Case {
        std::string origZip, origState, destZip, destState;
        float expected;
    } cases[] = {
        {"33101", "FL", "32801", "FL", chain({1.02, 1.1})},  // origin center "L"
        {"32901", "FL", "32801", "FL", chain({1.02})},       // no center: rule 3 does not apply
        {"30301", "GA", "32801", "FL", chain({1.07})},       // center "X"
        {"60601", "IL", "32801", "FL", chain({1.07, 1.1})},  // center "N"
        {"60601", "IL", "22101", "VA", chain({1.1})},        // ZIP3 in "201,220,221,222,223"
        {"30301", "GA", "22101", "VA", 1.0f},
        {"30301", "GA", "11201", "NY", chain({1.15})},
        {"20001", "DC", "30301", "GA", chain({1.5})},
        {"20001", "DC", "20501", "DC", chain({1.5, 1.5})},
        {"90001", "CA", "30301", "GA", chain({1.015})},
        {"30301", "GA", "95401", "CA", chain({1.015})},
        {"90001", "CA", "92601", "CA", chain({1.015})},  // both ends metro: once
        {"91901", "CA", "93801", "CA", 1.0f},
        // Long chains, where storing each product matters: 1.93545008, not the 1.93544996 of
        // one rounding at the end nor the 1.93544984 of float multiplication.
        {"20001", "FL", "11201", "FL", chain({1.02, 1.15, 1.5})},
        {"33101", "FL", "11201", "FL", chain({1.02, 1.1, 1.15})},
        {"20001", "FL", "11201", "NY", chain({1.02, 1.15, 1.5})},
        {"20001", "DC", "11201", "NY", chain({1.15, 1.5})},
    };
    for (const auto& c : cases) {
        setEnds(c.origZip, c.origState, c.destZip, c.destState);
        EXPECT_EQ(ComputeLaneFactorA(td, q), c.expected)
            << c.origZip << " " << c.origState << " -> " << c.destZip << " " << c.destState;
    }
    setEnds("33101", "FL", "11201", "FL");
    q.Orig.Zip3 = "200";
    EXPECT_EQ(ComputeLaneFactorA(td, q), 1.93545008f);
}

TEST_F(LaneFactors, FactorBMultipliesBumpsStatesAndPrefixesInSinglePrecision) {
    struct Case {
        std::string origZip, destZip, destState;
        float expected;
    } cases[] = {
        {"10001", "10002", "NY", 1.0f},
        {"39201", "10002", "NY", static_cast<float>(1.0 + 0.05f)},
        {"39201", "39201", "MS", chain({1.0 + 0.05f, 1.0 + 0.05f, 1.1})},
        {"39201", "10002", "MS", chain({1.0 + 0.05f, 1.1})},  // 1.05 x 1.1
        {"10001", "70112", "LA", chain({1.0 + 0.1f, 1.1})},
        {"30301", "10002", "NY", 1.0f},  // a bump of 0 is no bump
        {"10001", "30301", "GA", 1.0f},
        {"T0A 1A0", "T0G 2B0", "AB", chain({1.0 + 0.05f, 1.3, 1.3})},
        // 1.68999994, not the 1.69000006 of one rounding nor the 1.68999982 of float products.
        {"T0B 1A0", "T0E 2B0", "AB", chain({1.3, 1.3})},
        {"10001", "T0C 1A0", "MS", chain({1.1, 1.3})},
        {"T0D 1A0", "T0F 1A0", "AB", 1.0f},
    };
    for (const auto& c : cases) {
        q.Orig.Zip = c.origZip;
        q.Dest.Zip = c.destZip;
        q.Dest.State = c.destState;
        EXPECT_EQ(ComputeLaneFactorB(td, q), c.expected) << c.origZip << " -> " << c.destZip;
    }
    EXPECT_EQ(chain({1.3, 1.3}), 1.68999994f);
    // A bump no tariff can mean is an error naming the table and the row, never a factor.
    for (const char* zip : {"30302", "30303"}) {
        q.Orig.Zip = zip;
        try {
            ComputeLaneFactorB(td, q);
            ADD_FAILURE() << zip << ": the bump was used";
        } catch (const DataError& e) {
            EXPECT_EQ(e.number(), kErrImplausibleNumber) << zip;
            EXPECT_NE(e.description().find("table 'ziparbs', row zip '" + std::string(zip) + "'"),
                      std::string::npos)
                << e.description();
        }
    }
}

TEST_F(LaneFactors, ReadGridLineSetsBothFactorsForTheCurrentPoints) {
    writeGrid("05", {lineWith(500), lineWith(600)});
    setEnds("39201", "MS", "33101", "FL");
    ReadGridLine(td, q, 5002);
    EXPECT_EQ(q.GridRate[4], 600);
    EXPECT_EQ(q.LaneFactorA, chain({1.07}));
    EXPECT_EQ(q.LaneFactorB, chain({1.0 + 0.05f}));
}

TEST(LaneLists, PrefixesAndZip3ListsCompareExactly) {
    TariffData td;
    LoadClassAndZipLists(td);
    struct Case {
        std::string text;
        bool specialPrefix, in100, in200, metro;
    } cases[] = {
        {"T0A 1A0", true, false, false, false}, {"T0G", true, false, false, false},
        {"t0a 1a0", false, false, false, false}, {"T0D 1A0", false, false, false, false},
        {"T0", false, false, false, false},     {"100", false, true, false, false},
        {"119", false, true, false, false},     {"120", false, false, false, false},
        {"099", false, false, false, false},    {"200", false, false, true, false},
        {"201", false, false, false, false},    {"205", false, false, true, false},
        {"900", false, false, false, true},     {"918", false, false, false, true},
        {"919", false, false, false, false},    {"925", false, false, false, false},
        {"926", false, false, false, true},     {"928", false, false, false, true},
        {"929", false, false, false, false},    {"939", false, false, false, true},
        {"951", false, false, false, true},     {"952", false, false, false, false},
        {"954", false, false, false, true},     {"955", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSpecialCdnPrefix(c.text), c.specialPrefix) << c.text;
        EXPECT_EQ(IsZip3In100List(td, c.text), c.in100) << c.text;
        EXPECT_EQ(IsZip3In200List(td, c.text), c.in200) << c.text;
        EXPECT_EQ(IsCaliforniaMetroZip3(c.text), c.metro) << c.text;
    }
}

TEST_F(PointsTest, ZipBumpIsTheWholeCodesBumpInSinglePrecision) {
    addRows("ziparbs", {{"39201", 0.05}, {"K0K 1A0", 0.125}});
    open();
    EXPECT_EQ(ZipBump(td, "39201"), 0.05f);
    EXPECT_EQ(ZipBump(td, "k0k 1a0"), 0.125f);
    EXPECT_EQ(ZipBump(td, "3920"), 0.0f);
    EXPECT_EQ(ZipBump(td, "K0K"), 0.0f);
}

}  // namespace
}  // namespace quotiva
