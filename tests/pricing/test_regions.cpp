// Regions: the lookups behind the map, the discount rows a region shows, the stores of a discount
// or floor, and a state painted into a region.
#include <gtest/gtest.h>

#include "pricing/regions.h"
#include "pricing/ship_locations.h"
#include "pricing_fixture.h"

namespace quotiva {
namespace {

using testing::PricingTest;

class Regions : public PricingTest {
protected:
    void add(const char* typed) {
        std::string code;
        ASSERT_EQ(AddShipLocation(td, typed, code), AddShipLocResult::Added);
    }
    std::string floorOf(const char* code, int region, int ibob) {
        return td.dbTariff
            ->query("SELECT Floor FROM discounts WHERE zip = ?1 AND region = ?2 AND IBOB = ?3",
                    {Value(code), Value(region), Value(ibob)})
            .field(0)
            .text();
    }
};

TEST_F(Regions, LookupsOfStatesAndZones) {
    add("900");
    add("432");
    EXPECT_EQ(RegionForStateNameSql(td, "California", "900"), 1);
    EXPECT_EQ(RegionForStateNameSql(td, "California", "432"), 3);
    EXPECT_EQ(RegionForStateNameSql(td, "California", "481"), 0);  // not a location
    EXPECT_EQ(RegionForStateNameSql(td, "Puerto Rico", "900"), 0); // not in the states list
    EXPECT_EQ(StateForZip(td, "900"), "CA");
    EXPECT_EQ(StateForZip(td, "432"), "OH");
    EXPECT_EQ(StateForZip(td, "ALL"), "");
    EXPECT_EQ(StateForZip(td, "M5V"), "");
    EXPECT_EQ(StateForZip(td, "000"), "");
}

TEST_F(Regions, ShapeFileLinesAndKeys) {
    const std::string path = dir.file("poly.txt");
    testing::WriteFile(path, "Ohio,1 2,3 4\n\nRhode Island,5 6\r\n\r\nOhio\n");
    std::vector<std::string> lines = {"stale"};
    ASSERT_TRUE(LoadTextLines(path, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"Ohio,1 2,3 4", "Rhode Island,5 6", "Ohio"}));
    EXPECT_EQ(RegionKey(lines[0]), "Ohio");
    EXPECT_EQ(RegionKey(lines[2]), "Ohio");
    EXPECT_FALSE(LoadTextLines(dir.file("missing.txt"), lines));
    EXPECT_TRUE(lines.empty());
}

TEST_F(Regions, EachDirectionReadsAndStoresItsOwnRow) {
    add("432");
    StoreFlatDiscount(td, "432", 2, 0, "07.0");
    StoreFloor(td, "432", 2, 1, "45.00");
    const DiscountRowText in = ReadDiscountRow(td, "432", 2, 1);
    const DiscountRowText out = ReadDiscountRow(td, "432", 2, 0);
    ASSERT_TRUE(in.found && out.found);
    EXPECT_EQ(in.floor, "45.00");
    EXPECT_EQ(in.boxText(), "21.0");
    EXPECT_EQ(out.floor, "13.13");
    EXPECT_EQ(out.boxText(), "07.0");
    for (const auto& p : out.pct) EXPECT_EQ(p, "07.0");
    // Region 3 and the other direction stay as they were.
    EXPECT_EQ(ReadDiscountRow(td, "432", 3, 0).boxText(), "21.0");
    td.dbTariff->execute("UPDATE discounts SET d30m = '30.0' WHERE zip = '432' AND region = 3");
    EXPECT_TRUE(ReadDiscountRow(td, "432", 3, 1).tiered());
    EXPECT_EQ(ReadDiscountRow(td, "432", 3, 1).boxText(), "tier");
    EXPECT_FALSE(ReadDiscountRow(td, "432", 9, 1).found);
    EXPECT_EQ(testing::ErrorNumber([&] { StoreFloor(td, "432", 9, 1, "01.00"); }),
              kErrNoCurrentRecord);
}

TEST_F(Regions, MissingRegionRowsAreCreatedOnceWithDefaults) {
    add("432");
    td.dbTariff->execute("DELETE FROM discounts WHERE zip = '432' AND region = 2 AND IBOB = 0");
    td.dbTariff->execute("DELETE FROM faktable WHERE zip = '432' AND region = 2");
    EXPECT_TRUE(EnsureRegionRows(td, "432", 2));
    EXPECT_FALSE(EnsureRegionRows(td, "432", 2));
    EXPECT_EQ(count("SELECT count(*) FROM discounts WHERE zip = '432' AND region = 2"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM faktable WHERE zip = '432' AND region = 2"), 2);
    EXPECT_EQ(ReadDiscountRow(td, "432", 2, 0).floor, "13.13");
}

struct OwnStateCase {
    const char* code;
    const char* state;
    int region;
    const char* floor;  // "" when the floors stay
};

class OwnStateFloors : public Regions, public ::testing::WithParamInterface<OwnStateCase> {};

TEST_P(OwnStateFloors, PaintingTheOwnStateIntoAUserRegion) {
    const OwnStateCase& c = GetParam();
    add(c.code);
    add("100");  // another location whose rows of the state must not move
    if (c.region >= 5) {
        ASSERT_EQ(CreateRegion(td, c.code), 5);
    }
    // A region above 5 is one whose rows exist but which holds no state yet.
    if (c.region > 5) {
        ASSERT_TRUE(EnsureRegionRows(td, c.code, c.region));
    }
    const std::string before = floorOf(c.code, c.region, 1);
    const std::string otherBefore =
        std::to_string(RegionForStateNameSql(td, c.state, "100"));

    const PaintResult r = PaintStateIntoRegion(td, c.state, c.region, c.code);
    EXPECT_TRUE(r.moved);
    EXPECT_EQ(RegionForStateNameSql(td, c.state, c.code), c.region);
    EXPECT_EQ(std::to_string(RegionForStateNameSql(td, c.state, "100")), otherBefore);
    EXPECT_EQ(r.floorsSet, *c.floor != '\0');
    const std::string want = *c.floor ? c.floor : before;
    EXPECT_EQ(floorOf(c.code, c.region, 1), want);
    EXPECT_EQ(floorOf(c.code, c.region, 0), want);
}

INSTANTIATE_TEST_SUITE_P(
    Companies, OwnStateFloors,
    ::testing::Values(OwnStateCase{"900", "California", 5, "16.16"},  // HPR in CA: hprcalif
                      OwnStateCase{"972", "Oregon", 6, "17.17"},      // HPR elsewhere: hprintra
                      OwnStateCase{"432", "Ohio", 5, "15.15"},        // HGL: hglintra
                      OwnStateCase{"029", "Rhode Island", 5, ""},     // HMD: none
                      OwnStateCase{"M5V", "Ontario", 5, ""},          // Canadian: none
                      OwnStateCase{"900", "Nevada", 5, ""},           // not the own state
                      OwnStateCase{"900", "California", 2, ""}),      // not a user region
    [](const auto& info) {
        std::string name = std::string(info.param.code) + "_" + info.param.state + "_" +
                           std::to_string(info.param.region);
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(Regions, AClickOnAStateWithoutARowChangesNothing) {
    add("432");
    const long before = count("SELECT count(*) FROM states WHERE region = 2");
    EXPECT_FALSE(PaintStateIntoRegion(td, "Puerto Rico", 2, "432").moved);
    EXPECT_FALSE(PaintStateIntoRegion(td, "Ohio", 2, "481").moved);
    EXPECT_EQ(count("SELECT count(*) FROM states WHERE region = 2"), before);
    EXPECT_EQ(td.dbTariff->transactionDepth(), 0);
}

}  // namespace
}  // namespace quotiva
