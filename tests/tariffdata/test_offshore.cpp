// Offshore destinations: gateways, zones and the offshore predicates.
#include "points_fixture.h"
#include "tariffdata/lanes.h"
#include "tariffdata/offshore.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {
namespace {

using testing::PointsTest;

// The lane from the origin to one gateway: its grid and line, and the 2,000-lb rate written to
// the grid file when the line is in one.
struct Lane {
    std::uint8_t grid, line;
    std::int32_t rate2000 = 0;
};
Lane served(std::uint8_t line, std::int32_t rate) {
    return {20, line, rate};
}
constexpr Lane kUnserved{99, 99};
constexpr Lane kMissingGrid{40, 1};  // there is no grid40.dat
constexpr Lane kShortGrid{20, 9};    // grid20.dat has four lines

class Offshore : public PointsTest {
protected:
    void SetUp() override {
        addRows("us_cities", {{"99501", "Anchorage", "AK"},
                              {"96813", "Honolulu", "HI"},
                              {"00901", "San Juan", "PR"},
                              {"10001", "New York", "NY"},
                              {"99502", "Anchorage", "ak"}});
        addRows("Fullzip", {{"32201", "LJX"}, {"32202", "lJX"}, {"10001", "XNY"},
                            {"60601", "NCH"}, {"30301", "ZAT"}});
        addRows("PR Delvy zones", {{"00901", 3}});
        addRows("AK Zones", {{"99501", 2}, {"99999", 99}, {"99502", 300}});
        addRows("HI Zones", {{"96813", 5}});
        addRows("ziplist", {{"906", 21}, {"945", 22}, {"970", 23}, {"981", 24}});
        open();
        q.Orig.Zip = "60601";
        q.Orig.State = "IL";
        q.Orig.Subscript = kOrigin;
    }

    // The four gateways' lanes from the origin, one per gateway in list order.
    void setGatewayLanes(const std::vector<Lane>& lanes) {
        std::vector<testing::GridLine> grid20(4);
        std::vector<testing::GridLine> grid99(99);
        // The no-service line holds the cheapest rate of all: only the no-service test keeps
        // it from being chosen.
        grid99[98] = lineWith(1, 99);
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            const auto sub = static_cast<std::int16_t>(21 + i);
            setLane(GridIndex(kOrigin, sub), lanes[i].grid, lanes[i].line);
            if (lanes[i].grid == 20 && lanes[i].line <= 4)
                grid20[lanes[i].line - 1u] = lineWith(lanes[i].rate2000, static_cast<int>(i));
        }
        writeGrid("20", grid20);
        writeGrid("99", grid99);
        // A new set of grid files is a new installation: the lines and files read from the last
        // are gone.
        ForgetGridFiles(td);
    }
    static constexpr std::int16_t kOrigin = 10;
};

TEST_F(Offshore, CheapestWestGatewayTakesTheLowest2000LbRateOfServedGateways) {
    struct Case {
        const char* what;
        std::vector<Lane> lanes;
        std::string gateway;
    } cases[] = {
        {"lowest, the earlier of equals",
         {served(1, 30000), served(2, 25000), served(3, 25000), served(4, 31000)}, "94545"},
        {"none below 32000: the first",
         {served(1, 32000), served(2, 40000), served(3, 32000), served(4, 33000)}, "90670"},
        {"a lane without service is never chosen",
         {kUnserved, served(2, 30000), served(3, 20000), served(4, 31000)}, "97070"},
        {"a missing grid file is passed over",
         {kMissingGrid, served(2, 30000), served(3, 31000), served(4, 30000)}, "94545"},
        {"a short grid file is passed over",
         {served(1, 31000), kShortGrid, served(3, 31500), served(4, 30500)}, "98168"},
        {"none below 32000 and the first not served: the first served",
         {kUnserved, served(2, 40000), served(3, 50000), kShortGrid}, "94545"},
        {"none served: the first, whose lane reports no service when rated",
         {kUnserved, kUnserved, kMissingGrid, kUnserved}, "90670"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setGatewayLanes(c.lanes);
        std::string gateway;
        EXPECT_NO_THROW(gateway = CheapestWestGateway(td, q));
        EXPECT_EQ(gateway, c.gateway);
    }
}

TEST_F(Offshore, AGatewayWithoutLaneSubscriptIsPassedOver) {
    setGatewayLanes({served(1, 30000), served(2, 30000), served(3, 100), served(4, 30000)});
    ASSERT_EQ(CheapestWestGateway(td, q), "97070");
    td.recordsets->rsZiplist->seek(Value("970"));
    td.recordsets->rsZiplist->remove();
    EXPECT_EQ(CheapestWestGateway(td, q), "90670");
    // An origin without a subscript has no lane to any gateway.
    q.Orig.Subscript = 0;
    EXPECT_EQ(CheapestWestGateway(td, q), "90670");
}

TEST_F(Offshore, HawaiiTakesTheCheapestGatewayAndTheTypedZipsZone) {
    setGatewayLanes({served(1, 30000), served(2, 29000), served(3, 31000), served(4, 30500)});
    q.Dest.Zip = "96813";
    q.Dest.Zip3 = "968";
    q.Dest.Subscript = 600;
    SetOffshoreDestination(td, q, "HI");
    EXPECT_EQ(q.Dest.Zip, "94545");
    EXPECT_EQ(q.OffshoreZip, "96813");
    EXPECT_EQ(q.OffshoreName, "Hawaii");
    EXPECT_EQ(q.OffshoreState, "HI");
    EXPECT_EQ(q.OffshoreZone, 5);
    EXPECT_TRUE(q.DestIsHI && !q.DestIsAK && !q.DestIsPR);
    // The lane fields are those of the last gateway tried; the rest of the point waits for
    // the caller's lookup of the gateway.
    EXPECT_EQ(q.GridCode, 20004);
    EXPECT_EQ(q.GridRate[4], 30500);
    EXPECT_EQ(q.Dest.Zip3, "968");
    EXPECT_EQ(q.Dest.Subscript, 600);
}

TEST_F(Offshore, HawaiiFromAHawaiiOriginKeepsItsZip) {
    q.Orig.State = "HI";
    q.Dest.Zip = "96813";
    q.OffshoreZone = 9;
    q.GridCode = 1234;
    SetOffshoreDestination(td, q, "HI");
    EXPECT_EQ(q.Dest.Zip, "96813");
    EXPECT_EQ(q.OffshoreZip, "96813");
    EXPECT_EQ(q.OffshoreZone, 9);
    EXPECT_EQ(q.GridCode, 1234);
    EXPECT_TRUE(q.DestIsHI);
}

TEST_F(Offshore, PuertoRicoGatewayFollowsTheOriginsServiceCenterLetter) {
    struct Case {
        std::string origZip;
        std::string gateway;
    } cases[] = {
        {"32201", "32254"},  // "L"
        {"60601", "32254"},  // "N"
        {"10001", "07072"},  // "X"
        {"30301", "07072"},
        {"32202", "07072"},  // "l": letters compare exactly
        {"99999", "07072"},  // no service center
    };
    for (const auto& c : cases) {
        q = QuoteState{};
        q.Orig.Zip = c.origZip;
        q.Dest.Zip = "00901";
        q.DestIsAK = q.DestIsHI = true;
        SetOffshoreDestination(td, q, "PR");
        EXPECT_EQ(q.Dest.Zip, c.gateway) << c.origZip;
        EXPECT_EQ(q.OffshoreZip, "00901");
        EXPECT_EQ(q.OffshoreName, "Puerto Rico");
        EXPECT_EQ(q.OffshoreZone, 3);
        EXPECT_TRUE(q.DestIsPR && !q.DestIsAK && !q.DestIsHI);
    }
}

TEST_F(Offshore, AlaskaGoesThroughItsGatewayWithTheTypedZipsZone) {
    struct Case {
        std::string zip;
        int zone;
        bool noService;
    } cases[] = {
        {"99501", 2, false},
        {"99999", 99, true},
        {"99998", 0, false},  // not in AK Zones: no zone
        {"", 7, false},       // nothing to look up: the zone stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zip);
        q = QuoteState{};
        q.Dest.Zip = c.zip;
        q.OffshoreZone = 7;
        q.DestIsPR = true;
        SetOffshoreDestination(td, q, "AK");
        EXPECT_EQ(q.Dest.Zip, "98424");
        EXPECT_EQ(q.OffshoreZip, c.zip);
        EXPECT_EQ(q.OffshoreName, "Alaska");
        EXPECT_EQ(q.OffshoreZone, c.zone);
        EXPECT_TRUE(q.DestIsAK && !q.DestIsHI && !q.DestIsPR);
        EXPECT_EQ(IsAlaskaNoServiceZip(td, q.OffshoreZip), c.noService);
    }
    // A zone beyond a byte is no zone the charges can price: an error, not zone 0.
    q = QuoteState{};
    q.Dest.Zip = "99502";
    EXPECT_EQ(testing::ErrorNumber([&] { SetOffshoreDestination(td, q, "AK"); }),
              kErrImplausibleNumber);
    EXPECT_EQ(testing::ErrorNumber([&] { IsAlaskaNoServiceZip(td, "99502"); }),
              kErrImplausibleNumber);
}

TEST_F(Offshore, OtherStatesChangeNothing) {
    for (const char* state : {"ak", "Hi", "NY", "", "AK "}) {
        q = QuoteState{};
        q.Dest.Zip = "99501";
        q.OffshoreZone = 7;
        SetOffshoreDestination(td, q, state);
        EXPECT_EQ(q.Dest.Zip, "99501") << state;
        EXPECT_EQ(q.OffshoreZip, "") << state;
        EXPECT_EQ(q.OffshoreName, "") << state;
        EXPECT_EQ(q.OffshoreZone, 7) << state;
        EXPECT_FALSE(q.DestIsAK || q.DestIsHI || q.DestIsPR) << state;
    }
}

TEST_F(Offshore, AlaskaHawaiiPuertoRicoByTheZipsState) {
    struct Case {
        std::string zip;
        bool offshore;
        bool searched;  // the ZIP was sought, which selects "byzip"
    } cases[] = {
        {"99501", true, true},  {"96813", true, true},    {"00901", true, true},
        {"10001", false, true}, {"99502", false, true},   // "ak": states compare exactly
        {"12345", false, true},                           // not in us_cities
        {"", false, false},     {"K0K 1A0", false, false}, {"9950A", false, false},
    };
    for (const auto& c : cases) {
        td.recordsets->rsUsCities->setIndex("bycity");
        EXPECT_EQ(IsAlaskaHawaiiPR(td, c.zip), c.offshore) << c.zip;
        EXPECT_EQ(td.recordsets->rsUsCities->index(), c.searched ? "byzip" : "bycity") << c.zip;
    }
}

TEST_F(Offshore, SpecialServiceAndMilitaryBaseZipsCompareExactly) {
    for (const char* zip : {"96742", "96729", "96748", "96757", "96763"})
        EXPECT_TRUE(IsSpecialServiceZip(zip)) << zip;
    for (const char* zip : {"96862", "96861", "96853", "96863", "96860", "96857", "96859"})
        EXPECT_TRUE(IsMilitaryBaseZip(td, zip)) << zip;
    for (const char* zip : {"96743", " 96742", "9674", "96862 ", "96858", "", "00000"}) {
        EXPECT_FALSE(IsSpecialServiceZip(zip)) << zip;
        EXPECT_FALSE(IsMilitaryBaseZip(td, zip)) << zip;
    }
    EXPECT_FALSE(IsSpecialServiceZip("96862"));
    EXPECT_FALSE(IsMilitaryBaseZip(td, "96742"));
}

// An offshore origin is refused: it and an offshore destination verified with it lose their
// verification and the offshore fields go; a mainland destination stays verified, and any other
// origin changes nothing.
TEST_F(Offshore, AnOffshoreOriginIsRefusedWithTheOffshoreDestinationItVerified) {
    struct Case {
        const char* orig;
        const char* offshoreZip;  // "" for a mainland destination
        std::uint8_t destCountry;
        bool refused;
        std::uint8_t destCountryAfter;
    } cases[] = {
        {"99501", "96813", kCountryUS, true, kCountryNotVerified},
        {"96813", "00901", kCountryUS, true, kCountryNotVerified},
        {"00901", "", kCountryUS, true, kCountryUS},
        {"99501", "96813", kCountryNotVerified, true, kCountryNotVerified},
        {"60601", "96813", kCountryUS, false, kCountryUS},
        {"", "96813", kCountryUS, false, kCountryUS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.orig) + " to " + c.offshoreZip);
        q = QuoteState{};
        q.Orig.Zip = c.orig;
        q.Orig.Country = kCountryUS;
        q.Dest.Zip = "94545";
        q.Dest.Country = c.destCountry;
        q.OffshoreZip = c.offshoreZip;
        q.OffshoreName = *c.offshoreZip ? "Offshore" : "";
        q.OffshoreState = *c.offshoreZip ? "HI" : "";
        const QuoteState before = q;
        EXPECT_EQ(RefuseOffshoreOrigin(td, q), c.refused);
        EXPECT_EQ(q.Orig.Country, c.refused ? kCountryNotVerified : kCountryUS);
        EXPECT_EQ(q.Dest.Country, c.destCountryAfter);
        EXPECT_EQ(q.OffshoreZip, c.refused ? "" : before.OffshoreZip);
        EXPECT_EQ(q.OffshoreName, c.refused ? "" : before.OffshoreName);
        EXPECT_EQ(q.OffshoreState, c.refused ? "" : before.OffshoreState);
        EXPECT_EQ(q.Orig.Zip, c.orig);
        EXPECT_EQ(q.Dest.Zip, "94545");
    }
}

// A new origin chooses the gateway of a verified offshore destination again; the new gateway is
// looked up in the destination's place (here one the tables do not hold, which leaves the
// destination not verified). Nothing changes while either point is unverified, for a mainland
// destination, or when the gateway stays the same.
TEST_F(Offshore, ANewOriginChoosesTheGatewayAgain) {
    struct Case {
        const char* name;
        const char* orig;
        std::uint8_t origCountry, destCountry;
        const char* offshoreZip;
        bool changed;
        const char* gateway;
        std::uint8_t destCountryAfter;
    } cases[] = {
        {"to another gateway", "10001", kCountryUS, kCountryUS, "00901", true, "07072",
         kCountryNotVerified},
        {"the same gateway", "60601", kCountryUS, kCountryUS, "00901", false, "32254", kCountryUS},
        {"origin not verified", "10001", kCountryNotVerified, kCountryUS, "00901", false, "32254",
         kCountryUS},
        {"destination not verified", "10001", kCountryUS, kCountryNotVerified, "00901", false,
         "32254", kCountryNotVerified},
        {"mainland destination", "10001", kCountryUS, kCountryUS, "", false, "32254", kCountryUS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        q = QuoteState{};
        q.Orig.Zip = c.orig;
        q.Orig.Country = c.origCountry;
        q.Dest.Zip = "32254";
        q.Dest.Country = c.destCountry;
        q.OffshoreZip = c.offshoreZip;
        q.OffshoreState = *c.offshoreZip ? "PR" : "";
        window.calls.clear();
        EXPECT_EQ(ResolveGatewayAgain(td, q, window), c.changed);
        EXPECT_EQ(q.Dest.Zip, c.gateway);
        EXPECT_EQ(q.Dest.Country, c.destCountryAfter);
        EXPECT_EQ(q.OffshoreZip, c.offshoreZip);
        EXPECT_EQ(q.DestIsPR, *c.offshoreZip != '\0' && c.origCountry == kCountryUS &&
                                  c.destCountry == kCountryUS);
    }
}

}  // namespace
}  // namespace quotiva
