// FAK profile selection on small fixture installations: which profile is in force for a lane,
// how it rates each weighted line, what FakApplies ends as, and what a missing row or a damaged
// profile does.
#include <gtest/gtest.h>

#include "rating/fak.h"
#include "rating_fixture.h"
#include "tariffdata/data_error.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {
namespace {

using testing::Profile;

// Class indexes: 50 is 0, 70 is 4, 77.5 is 5, 85 is 6, 92.5 is 7, 100 is 8.
class FakProfiles : public testing::RatingTest {
protected:
    // The default program's rows, all identity unless a test adds its own first.
    void addIdentityDefaults() {
        addFak("ALL", 1, 0, Profile());
        addFak("ALL", 4, 1, Profile());
        addFak("ALL", 4, 0, Profile());
        addFak("ALL", 254, 0, Profile());
    }
    // Lines of (weight, class); the actual classes start as "-" to show which ones are written.
    void setLines(std::initializer_list<std::pair<const char*, const char*>> lines) {
        std::size_t i = 0;
        for (const auto& [w, c] : lines) {
            q.Lines[i].Weight = w;
            q.Lines[i].Class = c;
            ++i;
        }
        for (auto& line : q.Lines) line.ActualClass = "-";
    }
    std::vector<std::string> classes(std::size_t n) const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < n; ++i) out.push_back(q.Lines[i].Class);
        return out;
    }
    std::vector<std::string> actualClasses(std::size_t n) const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < n; ++i) out.push_back(q.Lines[i].ActualClass);
        return out;
    }
    using Texts = std::vector<std::string>;
};

TEST_F(FakProfiles, IdentityProfilesLeaveTheClassesAlone) {
    addIdentityDefaults();
    open();
    setPoints("30301", "GA", "10001", "NY");
    setLines({{"500", "100"}, {"200", "77.5"}});
    q.FakApplies = true;
    SelectFakProfile(td, q);
    EXPECT_FALSE(q.FakApplies);
    EXPECT_EQ(classes(2), (Texts{"100", "77.5"}));
    EXPECT_EQ(actualClasses(2), (Texts{"-", "-"}));
    EXPECT_EQ(q.FakRegion, 1);
}

TEST_F(FakProfiles, TheDefaultProgramsProfileRatesEveryWeightedLine) {
    addFak("ALL", 1, 0, Profile({{8, 4}, {5, 7}}));  // 100 as 70, 77.5 as 92.5
    open();
    setPoints("30301", "GA", "10001", "NY");
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> lines;
        Texts rated, actual;
        bool applies;
    } cases[] = {
        {"one line changed", {{"500", "100"}}, {"70"}, {"100"}, true},
        {"the last weighted line unchanged", {{"500", "100"}, {"300", "85"}}, {"70", "85"},
         {"100", "85"}, false},
        {"the last weighted line changed", {{"300", "85"}, {"500", "77.5"}}, {"85", "92.5"},
         {"85", "77.5"}, true},
        // A line without weight keeps its class, but its actual class is written, and it does
        // not decide FakApplies.
        {"a line without weight", {{"500", "100"}, {"", "85"}}, {"70", "85"}, {"100", "85"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        q.Lines = {};
        std::size_t i = 0;
        for (const auto& [w, cls] : c.lines) {
            q.Lines[i].Weight = w;
            q.Lines[i].Class = cls;
            ++i;
        }
        SelectFakProfile(td, q);
        EXPECT_EQ(classes(c.lines.size()), c.rated);
        EXPECT_EQ(actualClasses(c.lines.size()), c.actual);
        EXPECT_EQ(q.FakApplies, c.applies);
        // Lines past the shipment get their (empty) actual class too.
        EXPECT_EQ(q.Lines[4].ActualClass, "");
    }
}

TEST_F(FakProfiles, TheCountryPairChoosesTheDefaultProgramsRow) {
    addFak("ALL", 1, 0, Profile({{8, 0}}));    // US: 100 as 50
    addFak("ALL", 4, 1, Profile({{8, 4}}));    // Canada to US: 100 as 70
    addFak("ALL", 4, 0, Profile({{8, 6}}));    // US to Canada: 100 as 85
    addFak("ALL", 254, 0, Profile({{7, 6}}));  // Canada: 92.5 as 85
    open();
    struct Case {
        const char *origZip, *origState, *destZip, *destState, *cls, *rated;
        int region;
    } cases[] = {
        {"30301", "GA", "10001", "NY", "100", "50", 1},
        {"M5V3L9", "ON", "10001", "NY", "100", "70", 4},
        {"10001", "NY", "M5V3L9", "ON", "100", "85", 4},
        // A density class of a Canadian lane is mapped like any other.
        {"M5V3L9", "ON", "T2P1J9", "AB", "92.5", "85", 254},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.origZip) + " to " + c.destZip);
        setPoints(c.origZip, c.origState, c.destZip, c.destState);
        setLines({{"500", c.cls}});
        SelectFakProfile(td, q);
        EXPECT_EQ(q.Lines[0].Class, c.rated);
        EXPECT_EQ(q.Lines[0].ActualClass, c.cls);
        EXPECT_TRUE(q.FakApplies);
        EXPECT_EQ(q.FakRegion, c.region);
    }
}

// Shipping locations 303 (Atlanta: New York is its region 2) and 100 (New York: Georgia is its
// region 3).
class LocationProfiles : public FakProfiles {
protected:
    void SetUp() override {
        addRegion("303", "NY", 2);
        addRegion("100", "GA", 3);
    }
    void rate() {
        setPoints("30301", "GA", "10001", "NY");
        q.Orig.IsShipLoc = origShipLoc;
        q.Dest.IsShipLoc = destShipLoc;
        setLines({{"500", "100"}});
        SelectFakProfile(td, q);
    }
    bool origShipLoc = true;
    bool destShipLoc = true;
};

TEST_F(LocationProfiles, TheDefaultProgramComesBeforeTheLocations) {
    addFak("ALL", 1, 0, Profile({{8, 4}}));
    addFak("303", 2, 0, Profile({{8, 0}}));
    addFak("100", 3, 1, Profile({{8, 6}}));
    open();
    rate();
    EXPECT_EQ(q.Lines[0].Class, "70");
}

TEST_F(LocationProfiles, TheOriginsOutboundProfileComesBeforeTheDestinations) {
    addIdentityDefaults();
    addFak("303", 2, 1, Profile({{8, 1}}));  // inbound: not this lane's direction
    addFak("303", 2, 0, Profile({{8, 6}}));
    addFak("100", 3, 1, Profile({{8, 0}}));
    open();
    rate();
    EXPECT_EQ(q.Lines[0].Class, "85");
    EXPECT_EQ(q.FakOrigRegion, 2);
}

TEST_F(LocationProfiles, TheDestinationsInboundProfileWhenNothingBeforeIsInForce) {
    addIdentityDefaults();
    addFak("303", 2, 0, Profile());
    addFak("100", 3, 0, Profile({{8, 6}}));  // outbound: not this lane's direction
    addFak("100", 3, 1, Profile({{8, 0}}));
    open();
    for (bool origin : {true, false}) {
        SCOPED_TRACE(origin ? "origin a location with the identity" : "origin no location");
        origShipLoc = origin;
        rate();
        EXPECT_EQ(q.Lines[0].Class, "50");
        EXPECT_EQ(q.FakRegion, 3);
        EXPECT_TRUE(q.FakApplies);
    }
}

TEST_F(LocationProfiles, AMissingRowIsTheIdentityNotTheNextZonesProfile) {
    addIdentityDefaults();
    // Location 303 has no outbound region-2 row; the next zone in index order has one with a
    // profile in force, which a search running past the zone would pick up.
    addFak("303", 1, 1, Profile());
    addFak("304", 2, 0, Profile({{8, 0}}));
    open();
    destShipLoc = false;
    rate();
    EXPECT_FALSE(q.FakApplies);
    EXPECT_EQ(q.Lines[0].Class, "100");
    EXPECT_EQ(q.Lines[0].ActualClass, "-");

    EXPECT_FALSE(FindFakRecord(td, "303", 0, 2));
    // Nobody can read another zone's profile as if it were the one sought.
    EXPECT_EQ(testing::ErrorNumber([&] { td.recordsets->rsFaktable->field("profil"); }),
              kErrNoCurrentRecord);
    EXPECT_FALSE(FindFakRecord(td, "999", 0, 1));
    EXPECT_TRUE(FindFakRecord(td, "304", 0, 2));
}

TEST_F(FakProfiles, FindFakRecordTakesDirectionBeforeRegion) {
    addFak("500", 1, 0, "A");
    addFak("500", 0, 1, "B");
    addFak("500", 1, 1, "C");
    open();
    ASSERT_TRUE(FindFakRecord(td, "500", 1, 0));
    EXPECT_EQ(td.recordsets->rsFaktable->field("profil").text(), "B");
    ASSERT_TRUE(FindFakRecord(td, "500", 0, 1));
    EXPECT_EQ(td.recordsets->rsFaktable->field("profil").text(), "A");
    ASSERT_TRUE(FindFakRecord(td, "500", 1, 1));
    EXPECT_EQ(td.recordsets->rsFaktable->field("profil").text(), "C");
}

TEST_F(FakProfiles, APositionThatNamesNoClassRatesTheClassAsItself) {
    std::string damaged = Profile({{4, 6}, {8, 18}});  // 70 as 85; 100 as "18", no class
    damaged[10] = 'X';                                  // 77.5 as "X5"
    addFak("ALL", 1, 0, damaged);
    addFak("ALL", 4, 0, "000102030405060708");  // short: only classes 50 to 100 are mapped
    addFak("ALL", 4, 1, Value());               // no profile at all: the identity
    open();

    setPoints("30301", "GA", "10001", "NY");
    setLines({{"100", "100"}, {"100", "77.5"}, {"100", "70"}});
    SelectFakProfile(td, q);
    EXPECT_EQ(classes(3), (Texts{"100", "77.5", "85"}));
    EXPECT_TRUE(q.FakApplies);

    ASSERT_TRUE(FindFakRecord(td, "ALL", 0, 1));  // the damaged profile
    EXPECT_EQ(FakRatedClass(td, q, "100"), 100.0f);
    EXPECT_FALSE(q.FakApplies);
    EXPECT_EQ(FakRatedClass(td, q, "70"), 85.0f);
    EXPECT_TRUE(q.FakApplies);
    // A class that is none of the eighteen is looked up at position 0.
    EXPECT_EQ(FakRatedClass(td, q, "101"), 50.0f);

    ASSERT_TRUE(FindFakRecord(td, "ALL", 0, 4));
    EXPECT_EQ(FakRatedClass(td, q, "500"), 500.0f);
    EXPECT_FALSE(q.FakApplies);

    setPoints("M5V3L9", "ON", "10001", "NY");
    setLines({{"100", "100"}});
    SelectFakProfile(td, q);
    EXPECT_FALSE(q.FakApplies);
    EXPECT_EQ(q.Lines[0].ActualClass, "-");
}

}  // namespace
}  // namespace quotiva
