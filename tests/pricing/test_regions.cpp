// Regions: the lookups behind the map, the discount rows a region shows, the stores of a discount
// or floor, and a state painted into a region.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "pricing/regions.h"
#include "pricing/ship_locations.h"
#include "pricing_fixture.h"
#include "tariffdata/data_error.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_value.h"

namespace quotiva {
namespace {

using testing::PricingTest;

class Regions : public PricingTest {
protected:
    // A failed ASSERT returns from this helper and not from the test that called it, so the test
    // would run on without the location.
    void add(const char* typed) {
        std::string code;
        ASSERT_EQ(AddShipLocation(td, typed, code), AddShipLocResult::Added);
    }
    // Reads the floor straight from the table, so that checks of a store do not depend on
    // ReadDiscountRow. The region and direction must have a row.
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
    // A state's region belongs to the location: California is region 1 seen from 900 and region 3
    // seen from 432.
    EXPECT_EQ(RegionForStateNameSql(td, "California", "900"), 1);
    EXPECT_EQ(RegionForStateNameSql(td, "California", "432"), 3);
    EXPECT_EQ(RegionForStateNameSql(td, "California", "481"), 0);  // not a location
    EXPECT_EQ(RegionForStateNameSql(td, "Puerto Rico", "900"), 0); // not in the states list
    EXPECT_EQ(StateForZip(td, "900"), "CA");
    EXPECT_EQ(StateForZip(td, "432"), "OH");
    // The default key, a Canadian code and an unassigned prefix give an empty state, not an error.
    EXPECT_EQ(StateForZip(td, "ALL"), "");
    EXPECT_EQ(StateForZip(td, "M5V"), "");
    EXPECT_EQ(StateForZip(td, "000"), "");
}

TEST_F(Regions, ShapeFileLinesAndKeys) {
    const std::string path = dir.file("poly.txt");
    // The text mixes both line endings and has blank lines of each kind; three lines must remain,
    // without their carriage returns. Ohio comes twice because a state may have several lines, and
    // the last line shows that negative, exponent and decimal numbers are accepted.
    testing::WriteFile(path,
                       "Ohio,1 2 3 4 5 6\n\nRhode Island,5 6 7 8 9 10,1 1 2 2 3 3\r\n\r\n"
                       "Ohio,-1 -2 1e2 4 5.5 6\n");
    // The stale entry proves that loading replaces the contents of the vector and does not append
    // to them.
    std::vector<std::string> lines = {"stale"};
    LoadTextLines(path, lines);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Ohio,1 2 3 4 5 6", "Rhode Island,5 6 7 8 9 10,1 1 2 2 3 3",
                                        "Ohio,-1 -2 1e2 4 5.5 6"}));
    EXPECT_NO_THROW(CheckMapPolygons(path, lines));
    // The key is the text before the first comma, with inner blanks kept, so it can be matched
    // against a full state name.
    EXPECT_EQ(RegionKey(lines[0]), "Ohio");
    EXPECT_EQ(RegionKey(lines[1]), "Rhode Island");
}

// A shape file that cannot be read, or whose content is no map, is refused with an error that
// names the file (and the line), never read as a map with no states.
TEST_F(Regions, ADamagedShapeFileIsRefusedNamingTheFile) {
    namespace fs = std::filesystem;
    const std::string path = dir.file("poly.txt");
    struct Case {
        const char* name;
        std::function<void()> make;
        int error;
        std::string said;
    };
    // The text is captured by copy because the argument is gone by the time make runs. The path is
    // captured by reference, which is fine while the test's own variable lives.
    const auto write = [&](const std::string& text) {
        return [&path, text] { testing::WriteFile(path, text); };
    };
    const std::vector<Case> cases = {
        {"missing", [] {}, kErrFile, "is missing or cannot be opened"},
        {"directory", [&] { fs::create_directory(path); }, kErrFile, "is not a regular file"},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, kErrFile,
         "is not a regular file"},
        {"too large", write(std::string(kShapeFileLimit + 1, '1')), kErrFile, "is larger than"},
        {"empty", write(""), kErrBadFormat, "holds no shape of the map"},
        {"blank lines", write("\n\r\n\n"), kErrBadFormat, "holds no shape of the map"},
        {"garbage", write("\x01\xff\xfe garbage\n"), kErrBadFormat, "Line 1 of"},
        {"no name", write(",1 2 3 4 5 6\n"), kErrBadFormat, "names no state or province"},
        {"nan", write("Ohio,nan nan nan nan nan nan\n"), kErrBadFormat, "holds 'nan'"},
        {"inf", write("Ohio,1 2 3 4 inf 6\n"), kErrBadFormat, "holds 'inf'"},
        {"1e400", write("Ohio,1 2 3 4 5 1e400\n"), kErrBadFormat, "holds '1e400'"},
        {"far away", write("Ohio,1 2 3 4 5 100001\n"), kErrBadFormat, "holds '100001'"},
        {"two points", write("Ohio,1 2 3 4\n"), kErrBadFormat, "not three points or more"},
        {"odd count", write("Ohio,1 2 3 4 5 6 7\n"), kErrBadFormat, "not three points or more"},
        {"empty outline", write("Ohio,1 2 3 4 5 6,\n"), kErrBadFormat, "outline 2 is not"},
        {"second line", write("Ohio,1 2 3 4 5 6\n\nTexas,1 2 x 4 5 6\n"), kErrBadFormat,
         "Line 2 of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Clears what the previous case made, be it a file, a directory or a fifo. A fifo left
        // behind would block the next write, which waits for a reader. The error_code overload
        // keeps a failed removal from throwing.
        fs::remove(path, ec);
        c.make();
        std::vector<std::string> lines = {"stale"};
        int number = 0;
        std::string description;
        try {
            // Loading and checking share one try block because a refusal may come from either
            // step. If neither throws, the description stays empty and the text checks fail.
            LoadTextLines(path, lines);
            CheckMapPolygons(path, lines);
        } catch (const DataError& e) {
            number = e.number();
            description = e.description();
        }
        EXPECT_EQ(number, c.error);
        EXPECT_NE(description.find("'" + path + "'"), std::string::npos) << description;
        EXPECT_NE(description.find(c.said), std::string::npos) << description;
        // After a read failure even the stale entry must be gone, so a caller that catches the
        // error holds no lines of an earlier map.
        if (c.error == kErrFile) {
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST_F(Regions, EachDirectionReadsAndStoresItsOwnRow) {
    add("432");
    // The discount goes to direction 0 and the floor to direction 1 of the same region. Each row
    // must then show one new value beside one default: 21.0 with the new floor, 13.13 with the new
    // discount.
    StoreFlatDiscount(td, "432", 2, 0, "07.0");
    StoreFloor(td, "432", 2, 1, "45.00");
    const DiscountRowText in = ReadDiscountRow(td, "432", 2, 1);
    const DiscountRowText out = ReadDiscountRow(td, "432", 2, 0);
    ASSERT_TRUE(in.found && out.found);
    EXPECT_EQ(in.floor, "45.00");
    EXPECT_EQ(in.boxText(), "21.0");
    EXPECT_EQ(out.floor, "13.13");
    EXPECT_EQ(out.boxText(), "07.0");
    // A flat discount fills all the break columns, not just the one that the box text is taken
    // from.
    for (const auto& p : out.pct) EXPECT_EQ(p, "07.0");
    // Region 3 and the other direction stay as they were.
    EXPECT_EQ(ReadDiscountRow(td, "432", 3, 0).boxText(), "21.0");
    // Raising one break from 21.0 to 30.0 makes the columns differ, so the row counts as tiered
    // and its box shows the word tier in place of a percentage.
    td.dbTariff->execute("UPDATE discounts SET d30m = '30.0' WHERE zip = '432' AND region = 3");
    EXPECT_TRUE(ReadDiscountRow(td, "432", 3, 1).tiered());
    EXPECT_EQ(ReadDiscountRow(td, "432", 3, 1).boxText(), "tier");
    // Region 9 lies within 1 to 13 but has no row here. Reading reports that through found, while
    // a store has nothing to update and raises an error.
    EXPECT_FALSE(ReadDiscountRow(td, "432", 9, 1).found);
    EXPECT_EQ(testing::ErrorNumber([&] { StoreFloor(td, "432", 9, 1, "01.00"); }),
              kErrNoCurrentRecord);
}

// The stores refuse what the windows never send, with error 5 and nothing written: a discount
// or floor not in its stored form, a region outside the location's 1 to 13 (a -1 or 256 would be
// read back from the 8-bit column as 255 or 0), a direction other than 1 or 0.
TEST_F(Regions, StoresRefuseWhatTheWindowsNeverSend) {
    add("432");
    // Joins the rows of three tables into one string, so a single comparison shows a change to any
    // of the listed columns, as well as an added or removed row.
    const auto snapshot = [this] {
        std::string s;
        for (const char* sql :
             {"SELECT group_concat(zip || region || IBOB || Floor || dmc || dL5C || d5c || d30m, "
              "'|') "
              "FROM discounts",
              "SELECT group_concat(zip || State || region, '|') FROM states",
              "SELECT group_concat(zip || region || IBOB || profil, '|') FROM faktable"})
            s += td.dbTariff->query(sql).field(0).text() + "#";
        return s;
    };
    const std::string before = snapshot();
    struct Case {
        std::string name;
        std::function<void()> store;
    };
    std::vector<Case> cases;
    // The stored form is two digits, a point and one digit, as in 07.0. Length alone does not
    // decide it: the last text has four characters too, but ends in a blank.
    for (const char* pct : {"", "5", "7.5", "abc", "XX.X", "-5.0", "100.0", "05.00", "1e1", "5.5 "})
        cases.push_back({std::string("discount '") + pct + "'",
                         [this, pct] { StoreFlatDiscount(td, "432", 2, 0, pct); }});
    // A floor has two digits on both sides of the point, as in 45.00. The last text would be a
    // valid discount, which shows that the two forms are not interchangeable.
    for (const char* floor : {"", "7", "75.5", "XX.XX", "175.55", "-1.00", "1e2", "07.5"})
        cases.push_back({std::string("floor '") + floor + "'",
                         [this, floor] { StoreFloor(td, "432", 2, 1, floor); }});
    // 0 and 14 are the nearest values outside the range. 254 is the region of the default program
    // and is refused for a real location.
    for (const int region : {-1, 0, 14, 254, 256}) {
        const std::string r = std::to_string(region);
        cases.push_back({"discount of region " + r,
                         [this, region] { StoreFlatDiscount(td, "432", region, 0, "07.0"); }});
        cases.push_back({"floor of region " + r,
                         [this, region] { StoreFloor(td, "432", region, 0, "07.00"); }});
        cases.push_back({"state into region " + r,
                         [this, region] { SetStateRegionForShipLoc(td, "Ohio", region, "432"); }});
        cases.push_back({"painted into region " + r,
                         [this, region] { PaintStateIntoRegion(td, "Texas", region, "432"); }});
        cases.push_back(
            {"rows of region " + r, [this, region] { EnsureRegionRows(td, "432", region); }});
    }
    // The reverse also holds: the code ALL takes region 254, as the store near the end shows, and
    // no location region.
    cases.push_back(
        {"default program region 2", [this] { StoreFlatDiscount(td, "ALL", 2, 0, "07.0"); }});
    cases.push_back({"direction 2", [this] { StoreFlatDiscount(td, "432", 2, 2, "07.0"); }});
    cases.push_back({"floor direction 255", [this] { StoreFloor(td, "432", 2, 255, "07.00"); }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(testing::ErrorNumber(c.store), kErrBadFormat);
        // A refusal must not leave a transaction open, or the next case would run inside it.
        EXPECT_EQ(td.dbTariff->transactionDepth(), 0);
    }
    EXPECT_EQ(snapshot(), before);
    // What the windows send is stored.
    StoreFlatDiscount(td, "432", 2, 0, "07.0");
    StoreFloor(td, "432", 2, 0, "07.00");
    StoreFlatDiscount(td, "ALL", 254, 0, "28.0");
    // 13 is the highest region a state can be painted into, the inner neighbour of the refused 14.
    EXPECT_TRUE(PaintStateIntoRegion(td, "Texas", 13, "432").moved);
    EXPECT_EQ(RegionForStateNameSql(td, "Texas", "432"), 13);
}

TEST_F(Regions, MissingRegionRowsAreCreatedOnceWithDefaults) {
    add("432");
    // One discount row and both FAK rows are removed, so the call has to fill a partial gap. The
    // counts of 2 show that the surviving discount row was not doubled.
    td.dbTariff->execute("DELETE FROM discounts WHERE zip = '432' AND region = 2 AND IBOB = 0");
    td.dbTariff->execute("DELETE FROM faktable WHERE zip = '432' AND region = 2");
    EXPECT_TRUE(EnsureRegionRows(td, "432", 2));
    EXPECT_FALSE(EnsureRegionRows(td, "432", 2));
    EXPECT_EQ(count("SELECT count(*) FROM discounts WHERE zip = '432' AND region = 2"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM faktable WHERE zip = '432' AND region = 2"), 2);
    EXPECT_EQ(ReadDiscountRow(td, "432", 2, 0).floor, "13.13");
}

// One painting: the location, the state moved, the region it goes to and the floor expected there
// afterwards.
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
    // A new location uses regions 1 to 4, so the first one a user creates is 5.
    if (c.region >= 5) {
        ASSERT_EQ(CreateRegion(td, c.code), 5);
    }
    // A region above 5 is one whose rows exist but which holds no state yet.
    if (c.region > 5) {
        ASSERT_TRUE(EnsureRegionRows(td, c.code, c.region));
    }
    // Read after the region's rows exist, because the cases without a new floor compare against
    // this value.
    const std::string before = floorOf(c.code, c.region, 1);
    const std::string otherBefore =
        std::to_string(RegionForStateNameSql(td, c.state, "100"));

    const PaintResult r = PaintStateIntoRegion(td, c.state, c.region, c.code);
    EXPECT_TRUE(r.moved);
    EXPECT_EQ(RegionForStateNameSql(td, c.state, c.code), c.region);
    EXPECT_EQ(std::to_string(RegionForStateNameSql(td, c.state, "100")), otherBefore);
    EXPECT_EQ(r.floorsSet, *c.floor != '\0');
    // One expected floor serves both directions, even when it is the old inbound one, because the
    // two rows of a region start with equal floors.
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
        // Test names may hold only letters, digits and underscores, so the blank in a state name
        // is replaced: 029_Rhode_Island_5.
        std::string name = std::string(info.param.code) + "_" + info.param.state + "_" +
                           std::to_string(info.param.region);
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(Regions, AClickOnAStateWithoutARowChangesNothing) {
    add("432");
    const long before = count("SELECT count(*) FROM states WHERE region = 2");
    // Two ways to have no row: Puerto Rico is not among the states of a location, and 481 was
    // never added as one.
    EXPECT_FALSE(PaintStateIntoRegion(td, "Puerto Rico", 2, "432").moved);
    EXPECT_FALSE(PaintStateIntoRegion(td, "Ohio", 2, "481").moved);
    EXPECT_EQ(count("SELECT count(*) FROM states WHERE region = 2"), before);
    EXPECT_EQ(td.dbTariff->transactionDepth(), 0);
}

}  // namespace
}  // namespace quotiva
