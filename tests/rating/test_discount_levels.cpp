// Lane flags, the discount program row and floor chosen for a lane, the minimum discounts, and
// the missing-row error, on small fixture installations.
#include <gtest/gtest.h>

#include "rating/discount_levels.h"
#include "rating/rating_errors.h"
#include "rating_fixture.h"
#include "tariffdata/data_error.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/points.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {
namespace {

using testing::Pcts;
using testing::SamePct;

// Points of every regional company: HGL in Georgia and Illinois, HMD in New York and
// Massachusetts, HPR in California, Oregon and Washington, the Florida Keys (HGL), and two
// Canadian postal codes (HQN).
class LaneFloors : public testing::RatingTest {
protected:
    // The third argument of addZip goes with the company: in the company-pair test the G and N
    // codes come out as HGL, X as HMD and U as HPR. The Canadian postal codes get no row here, and
    // HQN is still expected for them.
    void SetUp() override {
        addZip("30301", "G01", "GA");
        addZip("31401", "G02", "GA");
        addZip("60601", "G03", "IL");
        addZip("10001", "X01", "NY");
        addZip("14201", "X02", "NY");
        addZip("02101", "X03", "MA");
        addZip("90001", "U01", "CA");
        addZip("94101", "U02", "CA");
        addZip("97201", "U03", "OR");
        addZip("97301", "U04", "OR");
        addZip("98101", "U05", "WA");
        addZip("33040", "N01", "FL");
    }
    // Call this after the test has added its rows, because open() comes first and the floors are
    // then written over the settings it leaves. Each floor has a value of its own, so a wrong
    // result shows which setting was taken: 14.00 can be nothing but HGL within one state.
    void openWithFloors() {
        open();
        CachedSettings& s = td.settings;
        s.HmdInterFloor = "11.00";
        s.HmdIntraFloor = "12.00";
        s.HglInterFloor = "13.00";
        s.HglIntraFloor = "14.00";
        s.HprCalifFloor = "15.00";
        s.HprInterFloor = "16.00";
        s.HprIntraFloor = "17.00";
        s.CanadaUSFloor = "18.00";
        s.FlaKeysFloor = "19.00";
        s.JointLineFloor = "20.00";
    }

    struct Point {
        const char* zip;
        const char* state;
    };
    void setEnds(const Point& o, const Point& d) { setPoints(o.zip, o.state, d.zip, d.state); }

    // A name ending in 2 is a second point in the same state as the name without it, which gives
    // the lanes for the floors within a state.
    static constexpr Point kGA{"30301", "GA"}, kGA2{"31401", "GA"}, kIL{"60601", "IL"},
        kNY{"10001", "NY"}, kNY2{"14201", "NY"}, kMA{"02101", "MA"}, kCA{"90001", "CA"},
        kCA2{"94101", "CA"}, kOR{"97201", "OR"}, kOR2{"97301", "OR"}, kWA{"98101", "WA"},
        kKeys{"33040", "FL"}, kON{"M5V3L9", "ON"}, kAB{"T2P1J9", "AB"};
};

// Two different companies, neither of them HQN, take the joint-line floor, and HQN at one end
// takes the Canada floor. Within HGL or HMD the choice is between same state and different states.
// HPR has a third floor for lanes inside California, so California to California gives 15.00 while
// Oregon to Oregon gives 17.00. With HQN at both ends the floor is empty.
TEST_F(LaneFloors, EveryCompanyPairGetsItsFloor) {
    addDefaultProgram();
    openWithFloors();
    struct Case {
        Point orig, dest;
        std::string origCompany, destCompany, floor;
    } cases[] = {
        {kCA, kNY, "HPR", "HMD", "20.00"},   {kCA, kGA, "HPR", "HGL", "20.00"},
        {kNY, kOR, "HMD", "HPR", "20.00"},   {kNY, kGA, "HMD", "HGL", "20.00"},
        {kGA, kWA, "HGL", "HPR", "20.00"},   {kGA, kNY, "HGL", "HMD", "20.00"},
        {kON, kNY, "HQN", "HMD", "18.00"},   {kON, kGA, "HQN", "HGL", "18.00"},
        {kAB, kCA, "HQN", "HPR", "18.00"},   {kNY, kON, "HMD", "HQN", "18.00"},
        {kGA, kAB, "HGL", "HQN", "18.00"},   {kOR, kON, "HPR", "HQN", "18.00"},
        {kGA, kGA2, "HGL", "HGL", "14.00"},  {kGA, kIL, "HGL", "HGL", "13.00"},
        {kCA, kCA2, "HPR", "HPR", "15.00"},  {kOR, kOR2, "HPR", "HPR", "17.00"},
        {kCA, kOR, "HPR", "HPR", "16.00"},   {kOR, kCA, "HPR", "HPR", "16.00"},
        {kNY, kNY2, "HMD", "HMD", "12.00"},  {kNY, kMA, "HMD", "HMD", "11.00"},
        {kON, kAB, "HQN", "HQN", ""},
        // The Florida Keys replace whatever the company pair gives.
        {kGA, kKeys, "HGL", "HGL", "19.00"}, {kNY, kKeys, "HMD", "HGL", "19.00"},
        {kON, kKeys, "HQN", "HGL", "19.00"},
    };
    // The cases share one q, so a company left over from the previous lane would make the next
    // case fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.orig.zip) + " to " + c.dest.zip);
        setEnds(c.orig, c.dest);
        EXPECT_EQ(GetLaneFloor(td, q, q.Orig.State, q.Dest.State), c.floor);
        EXPECT_EQ(q.OrigCompany, c.origCompany);
        EXPECT_EQ(q.DestCompany, c.destCompany);
    }
}

// The program row is picked by country pair: region 1 within the US, region 4 with direction 1
// from Canada and 0 to Canada, and region 254 within Canada. Ontario to New York therefore reads
// region 4, direction 1, and gets 97.00 where the settings would give 18.00.
TEST_F(LaneFloors, TheDefaultProgramsFloorWinsWhenItIsAboveZero) {
    addDiscount("ALL", 1, 0, "99.00", "40.0");
    addDiscount("ALL", 4, 1, "97.00", "42.0");
    addDiscount("ALL", 4, 0, "98.00", "41.0");
    // This row does hold a floor above zero, so the empty result for Ontario to Alberta shows that
    // the floor is passed over, not that it is absent.
    addDiscount("ALL", 254, 0, "96.00", "43.0");
    openWithFloors();
    struct Case {
        Point orig, dest;
        std::string floor;
    } cases[] = {
        {kGA, kNY, "99.00"},   // instead of the joint-line floor
        {kGA, kKeys, "99.00"}, // instead of the Florida Keys floor
        {kNY, kNY2, "99.00"},
        {kNY, kON, "98.00"},   // US to Canada
        {kON, kNY, "97.00"},   // Canada to US
        {kON, kAB, ""},        // no default floor with both ends in Canada
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.orig.zip) + " to " + c.dest.zip);
        setEnds(c.orig, c.dest);
        EXPECT_EQ(GetLaneFloor(td, q, q.Orig.State, q.Dest.State), c.floor);
    }
}

// Shipping locations 303 (Atlanta) and 100 (New York) with region maps and their own rows.
class DiscountRows : public LaneFloors {
protected:
    // Regions are relative to the location: 303 sees New York as region 2, while 100 sees Georgia
    // as region 3. Each row has its own percentage and floor, so 31.0 with 21.00 can come from
    // nowhere but location 303, region 2, outbound (direction 0).
    void SetUp() override {
        LaneFloors::SetUp();
        addRows("shipzips", {{"303"}, {"100"}});
        addRegion("303", "GA", 1);
        addRegion("303", "NY", 2);
        addRegion("303", "ON", 4);
        addRegion("100", "GA", 3);
        addRegion("100", "NY", 1);
        addDiscount("303", 2, 1, "22.00", "32.0");
        addDiscount("303", 2, 0, "21.00", "31.0");
        addDiscount("303", 1, 0, "23.00", "33.0");
        addDiscount("303", 4, 0, "26.00", "36.0");
        addDiscount("100", 3, 1, "24.00", "34.0");
        addDiscount("100", 3, 0, "25.00", "35.0");
        addDefaultProgram();
    }
    // Takes the lane from q, so the ends and their IsShipLoc flags have to be set before the call.
    void load() { LoadDiscountLevels(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State); }
};

// The origin is tried first as a shipping location, then the destination, and the ALL zone serves
// when neither is one. For Georgia to New York with the destination alone flagged, the zone is
// 100, Georgia is its region 3 and the direction is inbound, which gives 34.0 and 24.00. The ALL
// cases get their floors from the settings, such as 20.00 for the HGL and HMD joint line.
TEST_F(DiscountRows, TheLanesProgramRowGivesThePercentagesAndTheFloor) {
    openWithFloors();
    struct Case {
        const char* what;
        Point orig, dest;
        bool origShipLoc, destShipLoc;
        std::string pct, floor;
    } cases[] = {
        {"both ends shipping locations: the origin's outbound row", kGA, kNY, true, true, "31.0",
         "21.00"},
        {"from a shipping location", kGA, kNY2, true, false, "31.0", "21.00"},
        {"from a shipping location to Canada", kGA, kON, true, false, "36.0", "26.00"},
        {"into a shipping location: its inbound row", kGA, kNY, false, true, "34.0", "24.00"},
        {"no shipping location, US", kGA, kNY, false, false, "40.0", "20.00"},
        {"no shipping location, US to Canada", kNY, kON, false, false, "41.0", "18.00"},
        {"no shipping location, Canada to US", kON, kNY, false, false, "42.0", "18.00"},
        {"no shipping location, Canada", kON, kAB, false, false, "43.0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setEnds(c.orig, c.dest);
        q.Orig.IsShipLoc = c.origShipLoc;
        q.Dest.IsShipLoc = c.destShipLoc;
        load();
        EXPECT_EQ(q.DiscountPct[0], c.pct);
        EXPECT_EQ(q.DiscountPct[10], c.pct);
        // The saved copy is checked as well because it is filled by the same load; on these lanes
        // no minimum discount sets it apart from DiscountPct.
        EXPECT_EQ(q.SavedDiscountPct[5], c.pct);
        EXPECT_EQ(q.LaneFloor, c.floor);
    }
}

TEST_F(DiscountRows, TheElevenPercentagesComeInWeightBreakOrder) {
    Pcts pcts;
    // The values run from 60.5 to 70.5, one per column, so two columns read in the wrong order
    // would show up: column 3 must be 63.5.
    for (int c = 0; c < 11; ++c) pcts[static_cast<std::size_t>(c)] = std::to_string(60 + c) + ".5";
    // SetUp leaves out location 100's outbound row for region 1, so the lane within New York needs
    // this one.
    addDiscount("100", 1, 0, "12.34", pcts);
    openWithFloors();
    setEnds(kNY, kNY2);  // New York is region 1 of its own map
    q.Orig.IsShipLoc = true;
    load();
    for (std::size_t c = 0; c < 11; ++c) {
        EXPECT_EQ(q.DiscountPct[c], pcts[c]) << c;
        EXPECT_EQ(q.SavedDiscountPct[c], pcts[c]) << c;
    }
    EXPECT_EQ(q.LaneFloor, "12.34");
}

// A percentage or floor no tariff can mean is a numbered error naming the table, the row and
// the field; it never reaches the quote.
TEST_F(DiscountRows, AnImplausiblePercentageOrFloorIsAnErrorNamingTheRow) {
    addDiscount("100", 1, 0, "12.34", "50.0");
    openWithFloors();
    setEnds(kNY, kNY2);  // New York is region 1 of its own map
    q.Orig.IsShipLoc = true;
    // The values cover too large, negative, not a number, a decimal comma and infinity. Texts such
    // as 1e30 and inf can be parsed as floating-point numbers, so a check that merely asks whether
    // the text parses would not catch them.
    struct Case {
        const char* field;
        const char* value;
    } cases[] = {{"dmc", "150"},  {"d5c", "-5"},   {"d30m", "abc"}, {"d1m", "12,5"},
                 {"Floor", "1e30"}, {"Floor", "-5"}, {"Floor", "abc"}, {"Floor", "inf"}};
    auto set = [&](const char* field, const char* value) {
        // A column name cannot be a bound parameter, so it is quoted into the statement while the
        // value is bound. The row changes after the tables have been opened, so load() has to see
        // the new value and not one kept from an earlier read.
        td.dbTariff->execute("UPDATE discounts SET " + QuoteIdentifier(field) +
                                 " = ?1 WHERE zip = '100' AND region = 1 AND IBOB = 0",
                             {Value(value)});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        // The good value is put back after each case, so one field is bad at a time. Otherwise the
        // error could name a field left over from an earlier case.
        const std::string stored = std::string(c.field) == "Floor" ? "12.34" : "50.0";
        set(c.field, c.value);
        try {
            load();
            // ADD_FAILURE lets the test run on, so the field is still mended below. FAIL would
            // return here and skip the remaining cases.
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            EXPECT_EQ(e.number(), kErrImplausibleNumber);
            EXPECT_NE(e.description().find("'" + std::string(c.field) +
                                           "' of table 'discounts', row zip '100', region '1', "
                                           "IBOB '0'"),
                      std::string::npos)
                << e.description();
        }
        set(c.field, stored.c_str());
    }
    load();  // the mended row loads again
    EXPECT_EQ(q.DiscountPct[0], "50.0");
    EXPECT_EQ(q.LaneFloor, "12.34");
}

// A state missing from a location's map does not fail in the region lookup, which gives 0. The
// error comes afterwards, when no row is found for that region, and this is why the message for
// Illinois says region 0.
TEST_F(DiscountRows, AMissingRowIsAnErrorNamingZoneRegionAndDirection) {
    openWithFloors();
    struct Case {
        const char* what;
        Point orig, dest;
        bool origShipLoc, destShipLoc;
        std::string expected;
    } cases[] = {
        // Illinois is in neither location's region map: region 0.
        {"outbound to a state missing from the map", kGA, kIL, true, false,
         "zone 303, region 0, outbound"},
        {"inbound from a state missing from the map", kIL, kNY, false, true,
         "zone 100, region 0, inbound"},
        // New York is region 1 of its own map, and location 100 has no outbound region-1 row.
        {"a deleted row", kNY, kNY2, true, false, "zone 100, region 1, outbound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setEnds(c.orig, c.dest);
        q.Orig.IsShipLoc = c.origShipLoc;
        q.Dest.IsShipLoc = c.destShipLoc;
        // Cleared so that the empty percentage checked after the error proves that nothing was
        // written to the quote before the throw.
        q.DiscountPct = {};
        try {
            load();
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            EXPECT_EQ(e.number(), kErrNoDiscountRow);
            EXPECT_NE(e.description().find(c.expected), std::string::npos) << e.description();
        }
        EXPECT_EQ(q.DiscountPct[0], "");
        // The recordset must not stay on a neighbouring row, where later code could read another
        // zone's discount as the one sought.
        EXPECT_TRUE(td.recordsets->rsDiscounts->eof());
    }
    // The floor alone asks for the same row.
    setEnds(kGA, kIL);
    q.Orig.IsShipLoc = true;
    EXPECT_EQ(testing::ErrorNumber([&] { GetLaneFloor(td, q, "GA", "IL"); }), kErrNoDiscountRow);
}

// The one program row is the US one, while New York to Ontario needs region 4, outbound. The US
// row must not be used in its place.
TEST_F(LaneFloors, AMissingDefaultProgramRowIsAnError) {
    addDiscount("ALL", 1, 0, "00.00", "40.0");
    openWithFloors();
    setEnds(kNY, kON);
    try {
        LoadDiscountLevels(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.number(), kErrNoDiscountRow);
        EXPECT_EQ(e.description(), "No discount program row for zone ALL, region 4, outbound.");
    }
    // An end that is not verified belongs to no country pair, and so to no program.
    setEnds(kNY, kGA);
    // Region 1 has a row that would serve Georgia to New York, so the unverified country is the
    // sole cause of this error.
    q.Dest.Country = kCountryNotVerified;
    EXPECT_EQ(testing::ErrorNumber([&] {
                  LoadDiscountLevels(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
              }),
              kErrNoDiscountRow);
}

TEST_F(LaneFloors, MinimumDiscountsRaiseOnlyWhatIsBelowThem) {
    // US: 25.0 with 55.0 in column 1 and 70.0 in column 8; Canada: 35.0.
    Pcts us = SamePct("25.0");
    // 55.0 lies above the 52 minimum and 70.0 above all the minimums, so a rule that overwrote a
    // column instead of raising it would show in columns 1 and 8.
    us[1] = "55.0";
    us[8] = "70.0";
    addDiscount("ALL", 1, 0, "00.00", us);
    addDiscount("ALL", 254, 0, "00.00", "35.0");
    addZip("55401", "G10", "MN");
    addZip("58102", "G11", "ND");
    addZip("68102", "G12", "NE");
    addZip("57101", "G13", "SD");
    addZip("60609", "G14", "IL");
    openWithFloors();
    using P = Point;
    // The expected rows follow three rules. The first raises all columns to 52. The second raises
    // columns 4 to 6 to 30 and columns 7 to 10 to 65. The third raises column 5 to 30, column 6 to
    // 40 and columns 7 to 10 to 50. For a Chicago destination, column 4 goes from 25.0 to 30.0,
    // while column 3 stays at 25.0.
    struct Case {
        const char* what;
        P orig, dest;
        Pcts expected;
    } cases[] = {
        {"Minnesota origin", {"55401", "MN"}, kGA,
         {"52.0", "55.0", "52.0", "52.0", "52.0", "52.0", "52.0", "52.0", "70.0", "52.0", "52.0"}},
        {"North Dakota origin", {"58102", "ND"}, kGA,
         {"52.0", "55.0", "52.0", "52.0", "52.0", "52.0", "52.0", "52.0", "70.0", "52.0", "52.0"}},
        {"Nebraska origin", {"68102", "NE"}, kGA,
         {"52.0", "55.0", "52.0", "52.0", "52.0", "52.0", "52.0", "52.0", "70.0", "52.0", "52.0"}},
        {"South Dakota origin", {"57101", "SD"}, kGA,
         {"52.0", "55.0", "52.0", "52.0", "52.0", "52.0", "52.0", "52.0", "70.0", "52.0", "52.0"}},
        {"Chicago destination", kGA, {"60609", "IL"},
         {"25.0", "55.0", "25.0", "25.0", "30.0", "30.0", "30.0", "65.0", "70.0", "65.0", "65.0"}},
        {"Minnesota to Chicago: the higher minimum wins", {"55401", "MN"}, {"60609", "IL"},
         {"52.0", "55.0", "52.0", "52.0", "52.0", "52.0", "52.0", "65.0", "70.0", "65.0", "65.0"}},
        {"Ontario to Alberta", kON, kAB,
         {"35.0", "35.0", "35.0", "35.0", "35.0", "35.0", "40.0", "50.0", "50.0", "50.0", "50.0"}},
        {"Alberta to Ontario", kAB, kON,
         {"35.0", "35.0", "35.0", "35.0", "35.0", "35.0", "40.0", "50.0", "50.0", "50.0", "50.0"}},
        {"Ontario to Quebec", kON, {"H2X1Y4", "QC"}, SamePct("35.0")},
        {"Georgia to New York", kGA, kNY, us},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setEnds(c.orig, c.dest);
        // SetLaneFlags has to run first, because LoadDiscountLevels takes the minimums to apply
        // from the flags in q. In the other order the previous lane's minimums would be used.
        SetLaneFlags(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
        LoadDiscountLevels(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
        for (std::size_t col = 0; col < 11; ++col) {
            EXPECT_EQ(q.DiscountPct[col], c.expected[col]) << "column " << col;
            // The saved percentages keep the stored values without the minimums: for a Minnesota
            // origin, column 0 is 52.0 in DiscountPct and still 25.0 here.
            EXPECT_EQ(q.SavedDiscountPct[col], IsCanadaToCanada(q) ? "35.0" : us[col]);
        }
    }

    // All three rules at once apply in order, each only raising: the highest minimum stays.
    setEnds(kGA, kNY);
    SetLaneFlags(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
    // Georgia to New York sets none of these flags by itself, so they are forced on after
    // SetLaneFlags, which would otherwise turn them off again.
    q.MinDiscount52 = q.MinDiscount30_65 = q.MinDiscount30_40_50 = true;
    LoadDiscountLevels(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
    // Column 7 goes from 25.0 to 52.0 and then to 65.0, and the last rule's 50 does not lower it.
    // Column 6 stays at 52.0, since 30 and 40 are both less.
    const Pcts all = {"52.0", "55.0", "52.0", "52.0", "52.0", "52.0",
                      "52.0", "65.0", "70.0", "65.0", "65.0"};
    for (std::size_t col = 0; col < 11; ++col) EXPECT_EQ(q.DiscountPct[col], all[col]) << col;

    // The east-west rule alone over 25.0: column 4 and below are left as stored.
    SetLaneFlags(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
    // The SetLaneFlags call just above has cleared the flags forced on for the previous check, so
    // this rule now works alone.
    q.MinDiscount30_40_50 = true;
    LoadDiscountLevels(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
    const Pcts eastWest = {"25.0", "55.0", "25.0", "25.0", "25.0", "30.0",
                           "40.0", "50.0", "70.0", "50.0", "50.0"};
    for (std::size_t col = 0; col < 11; ++col) EXPECT_EQ(q.DiscountPct[col], eastWest[col]) << col;
}

TEST_F(LaneFloors, LaneFlags) {
    addZip("10002", "X09", "NY");  // HMD: the first ZIP of ZIP3 100
    openWithFloors();
    // The 52 minimum depends on the origin: one of four states, or an HMD origin with Puerto Rico
    // as the offshore end. Minnesota as a destination sets nothing. The 30/65 minimum takes
    // destination ZIP3s 600 to 609, with 599 and 610 as the neighbours just outside. The 30/40/50
    // minimum needs a Canadian lane between west and east, so Ontario to Quebec and Alberta to
    // British Columbia do not get it.
    struct Case {
        const char* what;
        std::string origZip3, destZip3, origState, destState, offshore;
        bool mn, nd, ne, sd, min52, min30_65, min30_40_50;
    } cases[] = {
        {"Minnesota", "554", "303", "MN", "GA", "", true, false, false, false, true, false, false},
        {"North Dakota", "581", "303", "ND", "GA", "", false, true, false, false, true, false,
         false},
        {"Nebraska", "681", "303", "NE", "GA", "", false, false, true, false, true, false, false},
        {"South Dakota", "571", "303", "SD", "GA", "", false, false, false, true, true, false,
         false},
        {"Puerto Rico from an HMD origin", "100", "070", "NY", "NJ", "PR", false, false, false,
         false, true, false, false},
        {"Puerto Rico from an HGL origin", "303", "322", "GA", "FL", "PR", false, false, false,
         false, false, false, false},
        {"Hawaii from an HMD origin", "100", "906", "NY", "CA", "HI", false, false, false, false,
         false, false, false},
        {"Minnesota destination", "303", "554", "GA", "MN", "", false, false, false, false, false,
         false, false},
        {"ZIP3 600", "303", "600", "GA", "IL", "", false, false, false, false, false, true, false},
        {"ZIP3 609", "303", "609", "GA", "IL", "", false, false, false, false, false, true, false},
        {"ZIP3 599", "303", "599", "GA", "MT", "", false, false, false, false, false, false,
         false},
        {"ZIP3 610", "303", "610", "GA", "IL", "", false, false, false, false, false, false,
         false},
        {"a base zone", "303", "M5V", "GA", "ON", "", false, false, false, false, false, false,
         false},
        {"Ontario to Alberta", "M5V", "T2P", "ON", "AB", "", false, false, false, false, false,
         false, true},
        {"British Columbia to New Brunswick", "V6B", "E1C", "BC", "NB", "", false, false, false,
         false, false, false, true},
        {"Ontario to Quebec", "M5V", "H2X", "ON", "QC", "", false, false, false, false, false,
         false, false},
        {"Alberta to British Columbia", "T2P", "V6B", "AB", "BC", "", false, false, false, false,
         false, false, false},
        {"Ontario to New York", "M5V", "100", "ON", "NY", "", false, false, false, false, false,
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every flag is rewritten, whatever the previous lane left.
        q.OrigIsMN = q.OrigIsND = q.OrigIsNE = q.OrigIsSD = true;
        q.MinDiscount52 = q.MinDiscount30_65 = q.MinDiscount30_40_50 = true;
        // The offshore state travels in q because SetLaneFlags has no parameter for it. The
        // destination arguments of these cases name a mainland state, such as NJ with ZIP3 070 for
        // Puerto Rico.
        q.OffshoreState = c.offshore;
        SetLaneFlags(td, q, c.origZip3, c.destZip3, c.origState, c.destState);
        EXPECT_EQ(q.OrigIsMN, c.mn);
        EXPECT_EQ(q.OrigIsND, c.nd);
        EXPECT_EQ(q.OrigIsNE, c.ne);
        EXPECT_EQ(q.OrigIsSD, c.sd);
        EXPECT_EQ(q.MinDiscount52, c.min52);
        EXPECT_EQ(q.MinDiscount30_65, c.min30_65);
        EXPECT_EQ(q.MinDiscount30_40_50, c.min30_40_50);
    }
}

TEST_F(LaneFloors, RegionForStateZipAndFindDiscountRecord) {
    addRegion("303", "NY", 2);
    addRegion("303", "GA", 1);
    addRegion("100", "GA", 3);
    addDiscount("303", 2, 1, "22.00", "32.0");
    addDiscount("303", 2, 0, "21.00", "31.0");
    addDiscount("303", 2, 0, "29.00", "39.0");  // a duplicate: the first in index order counts
    openWithFloors();
    EXPECT_EQ(RegionForStateZip(td, "NY", "303"), 2);
    EXPECT_EQ(RegionForStateZip(td, "GA", "100"), 3);
    // No row for the state gives 0 and no error, so a caller has to treat 0 as a region not found.
    EXPECT_EQ(RegionForStateZip(td, "TX", "303"), 0);
    // New York is in location 303's map but not in 100's, so a lookup by state alone would wrongly
    // return 2.
    EXPECT_EQ(RegionForStateZip(td, "NY", "100"), 0);

    ASSERT_TRUE(FindDiscountRecord(td, "303", 2, 0));
    // Three rows share zone 303 and region 2. Direction 0 rules out 22.00, and of the two outbound
    // rows the first one, 21.00, is taken before 29.00.
    EXPECT_EQ(td.recordsets->rsDiscounts->field("Floor").text(), "21.00");
    ASSERT_TRUE(FindDiscountRecord(td, "303", 2, 1));
    EXPECT_EQ(td.recordsets->rsDiscounts->field("Floor").text(), "22.00");
    EXPECT_FALSE(FindDiscountRecord(td, "303", 1, 0));
    EXPECT_TRUE(td.recordsets->rsDiscounts->eof());
}

// A destination in California, Oregon or Washington served by HPR is looked at first, and the lane
// is joint when the origin company is HMD or HGL. Failing that, a West Coast HPR origin makes it
// joint with an HMD or HGL destination. Nevada is HPR here but not West Coast, so it does not
// count at either end.
TEST_F(LaneFloors, WestCoastJointLines) {
    openWithFloors();
    struct Case {
        const char *origState, *destState, *origCompany, *destCompany;
        bool joint;
    } cases[] = {
        {"GA", "OR", "HGL", "HPR", true},  {"NY", "WA", "HMD", "HPR", true},
        {"CA", "CA", "HPR", "HPR", false}, {"ON", "CA", "HQN", "HPR", false},
        {"CA", "GA", "HPR", "HGL", true},  {"WA", "NY", "HPR", "HMD", true},
        {"NV", "GA", "HPR", "HGL", false}, {"GA", "NV", "HGL", "HPR", false},
        // A West Coast HPR destination decides, even when the origin is one too.
        {"CA", "WA", "HPR", "HPR", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.origState) + " to " + c.destState);
        q.Orig.State = c.origState;
        q.Dest.State = c.destState;
        // The states are read from q while the companies are passed in, so the test can pair them
        // freely without any ZIP lookup.
        EXPECT_EQ(IsWestCoastJointLine(q, c.origCompany, c.destCompany), c.joint);
    }
}

}  // namespace
}  // namespace quotiva
