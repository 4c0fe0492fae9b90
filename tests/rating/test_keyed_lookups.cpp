// The discount-row and region lookups reach their rows by index seeks; they must take exactly
// the row the former walk from the table's first row took. Checked against that walk, kept here
// as the reference, on tables whose rows tie on their keys, differ only in letter case, hold
// Null, empty, fractional and text keys, and were added out of key order.
#include <gtest/gtest.h>

#include "rating/discount_levels.h"
#include "rating_fixture.h"
#include "tariffdata/keyed_walk.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {
namespace {

struct Found {
    bool found;
    bool eof;
    std::string marker;  // a value only that row holds
    bool operator==(const Found& o) const {
        return found == o.found && eof == o.eof && marker == o.marker;
    }
};

std::ostream& operator<<(std::ostream& os, const Found& f) {
    return os << (f.found ? "found " : "none ") << (f.eof ? "eof " : "") << f.marker;
}

Found State(Recordset& rs, bool found, const char* markerField) {
    const bool eof = rs.eof();
    return {found, eof, eof ? std::string() : rs.field(markerField).text()};
}

// The lookups as they were: a walk of the whole recordset in its index order.
bool WalkDiscount(Recordset& rs, const std::string& zone, std::uint8_t region,
                  std::uint8_t direction) {
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.field("zip").text() == zone && rs.field("region").integer() == region &&
            rs.field("IBOB").integer() == direction)
            return true;
    return false;
}

std::uint8_t WalkRegion(Recordset& rs, const std::string& state, const std::string& zone) {
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.field("State").text() == state && rs.field("zip").text() == zone)
            return static_cast<std::uint8_t>(rs.field("region").integer());
    return 0;
}

class KeyedLookups : public testing::RatingTest {};

TEST_F(KeyedLookups, DiscountRowIsTheOneTheWalkTakes) {
    // zip, region, IBOB, Floor (the marker); out of key order, with ties and odd keys.
    const std::vector<std::vector<Value>> rows = {
        {"303", 2, 0, "303-2-0 earliest"}, {"ALL", 1, 0, "ALL-1-0"},
        {"303", 2, 0, "303-2-0 middle"},  {"all", 1, 0, "all-1-0 lower"},
        {"303", 2.5, 0, "303-2.5-0"},    {"303", 2, 1, "303-2-1"},
        {"303", 1, 0, "303-1-0"},        {"303", "3x", 0, "303-text 3x-0"},
        {"303", 3.7, 1, "303-3.7-1"},    {"303 ", 2, 0, "303blank-2-0"},
        {Value(), 1, 0, "null zip"},     {"", 1, 1, "empty zip"},
        {"303", Value(), 0, "303-null region"}, {"303", -0.5, 0, "303--0.5-0"},
        {"303", 0, 1, "303-0-1"},        {"ALL", 254, 0, "ALL-254-0"},
        {"ALL", 1, 0, "ALL-1-0 tie"},    {"M5V", 4, 1, "M5V-4-1"},
        {"m5v", 4, 1, "m5v-4-1"},        {"303", 3, 0, "303-3-0"},
        {"303", "2", 0, "303-'2'-0"},    {"30", 2, 0, "30-2-0"},
        {"3030", 2, 0, "3030-2-0"},      {"303", 255, 1, "303-255-1"},
        {"303", 1.5, 1, "303-1.5-1"},    {"ALL", 4, 1, "ALL-4-1"},
    };
    // Added last, so last of the three rows that tie on zone, region and direction.
    addRows("discounts", rows);
    addRows("discounts", {{"303", 2, 0, "303-2-0 latest"}, {"303", Value(), 1, "303-null-1"}});
    open();
    Recordset& rs = *td.recordsets->rsDiscounts;
    int found = 0, compared = 0;
    for (const std::string zone : {"303", "ALL", "all", "All", "M5V", "m5v", "30", "3030", "",
                                   "303 ", "999", "ZZZ"})
        for (int region : {0, 1, 2, 3, 4, 254, 255})
            for (int direction : {0, 1, 2}) {
                const auto r = static_cast<std::uint8_t>(region);
                const auto d = static_cast<std::uint8_t>(direction);
                const Found walk = State(rs, WalkDiscount(rs, zone, r, d), "Floor");
                const Found seek = State(rs, FindDiscountRecord(td, zone, r, d), "Floor");
                EXPECT_EQ(seek, walk) << "'" << zone << "' " << region << " " << direction;
                found += walk.found;
                ++compared;
            }
    // The table is rich enough to matter: many hits, among them the tie, the fraction and text.
    EXPECT_GT(found, 15);
    EXPECT_EQ(compared, 12 * 7 * 3);
    ASSERT_TRUE(FindDiscountRecord(td, "303", 2, 0));
    EXPECT_EQ(rs.field("Floor").text(), "303-2-0 earliest");
    ASSERT_TRUE(FindDiscountRecord(td, "303", 0, 1));
    EXPECT_EQ(rs.field("Floor").text(), "303-null-1");  // Null reads as region 0
    ASSERT_TRUE(FindDiscountRecord(td, "303", 3, 0));
    EXPECT_EQ(rs.field("Floor").text(), "303-3-0");
    ASSERT_TRUE(FindDiscountRecord(td, "303", 3, 1));
    EXPECT_EQ(rs.field("Floor").text(), "303-3.7-1");
}

TEST_F(KeyedLookups, RegionIsTheOneTheWalkTakes) {
    // zip, State, region; ties on State and zip keep the first added.
    addRows("states", {{"303", "NY", 2}, {"303", "ny", 5}, {"303", "NY", 3},
                       {"ALL", "GA", 1}, {"all", "GA", 6}, {"303", "GA", 2.9},
                       {"", "TX", 7},    {Value(), "TX", 8}, {"303", Value(), 9},
                       {"M5V", "ON", 4}, {"m5v", "ON", 10}, {"303", "", 11},
                       {"303", "NY", 12}, {"30", "NY", 13}});
    open();
    Recordset& rs = *td.recordsets->rsStates;
    int nonZero = 0;
    for (const std::string state : {"NY", "ny", "Ny", "GA", "TX", "ON", "", "WA"})
        for (const std::string zone : {"303", "ALL", "all", "M5V", "m5v", "", "30", "999"}) {
            const std::uint8_t walked = WalkRegion(rs, state, zone);
            const Found walk = State(rs, walked != 0, "region");
            const std::uint8_t sought = RegionForStateZip(td, state, zone);
            const Found seek = State(rs, sought != 0, "region");
            EXPECT_EQ(sought, walked) << state << " '" << zone << "'";
            EXPECT_EQ(seek, walk) << state << " '" << zone << "'";
            nonZero += walked != 0;
        }
    EXPECT_GT(nonZero, 8);
    EXPECT_EQ(RegionForStateZip(td, "NY", "303"), 2);
    EXPECT_EQ(RegionForStateZip(td, "GA", "303"), 2);  // 2.9, truncated as before
}

TEST(SameKeyNoCase, FoldsOnlyAsciiLettersAsTheDatabaseDoes) {
    EXPECT_TRUE(SameKeyNoCase("m5v", "M5V"));
    EXPECT_TRUE(SameKeyNoCase("", ""));
    EXPECT_FALSE(SameKeyNoCase("303", "303 "));
    EXPECT_FALSE(SameKeyNoCase("[", "{"));  // 0x5B and 0x7B differ by the case bit, not letters
    EXPECT_FALSE(SameKeyNoCase("\xc9", "\xe9"));
}

}  // namespace
}  // namespace quotiva
