// Shipments rated end to end on the sample installation, from the ZIPs and postal codes as the
// main window verifies them to every weight-break column. The grid lines and the program rows
// are the sample's; the expected charges were worked out by hand from them.
#include <gtest/gtest.h>

#include <memory>

#include "common/numeric.h"
#include "sample_rating_fixture.h"
#include "rating/break_charges.h"
#include "rating/quote_entry.h"
#include "rating/quote_run.h"
#include "tariffdata/lanes.h"
#include "tariffdata/point_window.h"
#include "tariffdata/points.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {
namespace {

class SampleRating : public testing::LoadedSampleTest {
protected:
    // Verifies both ends through the main window's entry session (the origin and destination
    // boxes left, then the first weight box), and reads the lane's grid code.
    void lane(const std::string& orig, const std::string& dest) {
        q = QuoteState();
        QuoteEntrySession session(*td, q);
        ASSERT_FALSE(session.originLeft(orig).message) << orig;
        ASSERT_FALSE(session.destLeft(dest).message) << dest;
        ASSERT_FALSE(session.weightFocused().error);
        ASSERT_TRUE(session.bothVerified());
        q.GridCode = LaneGridCodeNumber(*td, q.Orig.Subscript, q.Dest.Subscript);
    }
    QuoteState q;
};

struct Column {
    int column;
    const char *gross, *discount, *net;
};

struct Shipment {
    const char* what;
    const char *orig, *dest;
    // Weight and class box, or weight and density between Canadian points.
    std::vector<std::pair<const char*, const char*>> lines;
    std::int32_t gridCode;
    float factorA;
    std::vector<std::string> classes;
    int natural, quoted;
    const char* floor;
    bool minApplies;
    std::vector<Column> columns;
};

TEST_F(SampleRating, ShipmentsRateToTheCent) {
    const Shipment shipments[] = {
        {"Atlanta to Dallas, one line",
         "30301", "75201", {{"1200", "85"}}, 2057, 1.0f, {"85"}, 3, 3, "87.00", true,
         {{0, "105.63", "42.25", "87.00"},
          {3, "754.92", "430.30", "324.62"},
          {4, "1034.20", "599.84", "434.36"},
          {8, "4652.00", "2884.24", "1767.76"}}},
        // Minnesota origin: 52.0 at least in every column. New York ZIP3 100: factor A 1.15.
        {"Minneapolis to New York, five lines",
         "55401", "10001",
         {{"150", "50"}, {"230", "77.5"}, {"412", "100"}, {"99", "125"}, {"64", "500"}},
         4081, 1.15f, {"50", "77.5", "100", "125", "500"}, 2, 3, "93.00", true,
         {{0, "163.06", "84.79", "93.00"},
          {2, "1749.67", "979.82", "769.85"},
          {3, "1515.30", "863.72", "651.58"},
          {7, "4625.07", "2821.29", "1803.78"}}},
        {"Chicago to Toronto",
         "60601", "M4E1A1", {{"750", "70"}}, 10035, 1.0f, {"70"}, 2, 2, "96.00", true,
         {{0, "121.54", "36.46", "96.00"},
          {2, "419.55", "192.99", "226.56"},
          {3, "474.80", "223.16", "251.64"}}},
        // Ontario to Alberta: 30.0, 40.0 and 50.0 at least in the heavy columns.
        {"Toronto to Calgary, a dense-freight lane",
         "M4E1A1", "T1Y1A1", {{"600", "40"}, {"300", "9"}}, 80133, 1.0f, {"77.5", "110"}, 2, 3,
         "", false,
         {{0, "127.50", "25.50", "102.00"},
          {2, "1236.81", "346.31", "890.50"},
          {3, "1152.16", "322.60", "829.56"},
          {5, "3377.39", "1013.22", "2364.17"},
          {7, "6573.69", "3286.84", "3286.85"}}},
        {"Toronto to Banff, an ordinary Canadian lane",
         "M4E1A1", "T1L1A1", {{"600", "40"}, {"300", "9"}}, 7138, 1.0f, {"100", "110"}, 2, 3,
         "", false,
         {{0, "162.00", "32.40", "129.60"},
          {3, "1786.02", "500.09", "1285.93"},
          {6, "8576.65", "3430.66", "5145.99"}}},
    };
    for (const auto& s : shipments) {
        SCOPED_TRACE(s.what);
        lane(s.orig, s.dest);
        ASSERT_EQ(q.GridCode, s.gridCode);
        std::size_t i = 0;
        for (const auto& [weight, entry] : s.lines) {
            q.Lines[i].Weight = weight;
            (IsCanadaToCanada(q) ? q.Lines[i].Density : q.Lines[i].ClassBox) = entry;
            ++i;
        }
        RateQuote(*td, q);

        EXPECT_EQ(q.LaneFactorA, s.factorA);
        EXPECT_EQ(q.LaneFactorB, 1.0f);
        for (std::size_t l = 0; l < s.classes.size(); ++l)
            EXPECT_EQ(q.Lines[l].Class, s.classes[l]) << "line " << l;
        EXPECT_FALSE(q.FakApplies);
        EXPECT_EQ(q.Break.NaturalBreak, s.natural);
        EXPECT_EQ(LowestChargeBreak(q), s.quoted);
        EXPECT_EQ(q.LaneFloor, s.floor);
        EXPECT_EQ(q.MinChargeApplies, s.minApplies);
        for (const auto& c : s.columns) {
            SCOPED_TRACE("column " + std::to_string(c.column));
            EXPECT_EQ(FormatFixed2(q.Break.GrossCharge[c.column]), c.gross);
            EXPECT_EQ(FormatFixed2(q.Break.DiscountAmount[c.column]), c.discount);
            EXPECT_EQ(FormatFixed2(q.Break.NetCharge[c.column]), c.net);
        }
    }
}

TEST_F(SampleRating, TheSamplesDefaultProgramsGiveEveryLaneARow) {
    // Every country pair finds its default program row and profile: no lane of the sample
    // installation is refused for a missing row.
    const std::pair<const char*, const char*> lanes[] = {
        {"30301", "75201"}, {"60601", "M4E1A1"}, {"M4E1A1", "60601"}, {"M4E1A1", "T1Y1A1"}};
    for (const auto& [o, d] : lanes) {
        SCOPED_TRACE(std::string(o) + " to " + d);
        lane(o, d);
        q.Lines[0].Weight = "500";
        q.Lines[0].ClassBox = "100";
        q.Lines[0].Density = "12";
        EXPECT_NO_THROW(RateQuote(*td, q));
        EXPECT_EQ(q.Break.NaturalBreak, 2);
        EXPECT_GT(q.Break.NetCharge[2], 0);
    }
}

}  // namespace
}  // namespace quotiva
