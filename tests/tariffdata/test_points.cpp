// Point resolution: ZIPs and postal codes, the city search and pick, shipping locations.
#include "points_fixture.h"
#include "tariffdata/points.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {
namespace {

using testing::PointsTest;
using Calls = std::vector<std::string>;

// A few US and Canadian points with their lane keys and subscripts.
class Points : public PointsTest {
protected:
    void SetUp() override {
        addRows("us_cities", {{"10001", " New York ", "NY"},
                              {"62701", "Springfield", "IL"},
                              {"01101", "Springfield", "MA"},
                              {"65801", "Springfield", "MO"},
                              {"77590", "Texas City", "TX"},
                              {"40741", "London", "KY"},
                              {"23219", "Richmond", "VA"},
                              {"20001", "Washington", "DC"}});  // no "200" in ziplist
        addRows("can_rural", {{"K0K 1A0", "Ameliasburgh", "ON"},
                              {"K7H 3C6", "Perth", "ON"},
                              {"B0P 1R0", "Kingston", "NS"},
                              {"V6X 1A1", "Richmond", "BC"},
                              {"X0A 1H0", "Arctic Bay", "NU"}});
        addRows("can_cities", {{"M5V ", "Toronto", "ON"},
                               {"T2P1", "Calgary", "AB"},
                               {"N6A ", "London", "ON"},
                               {"K7H ", "Perth", "ON"},
                               {"K7K ", "Kingston", "ON"},
                               {"J0B ", "Richmond", "QC"},
                               {"V6X ", "Richmond", "BC"},
                               {"X0A ", "Iqaluit", "NU"}});  // no "X0A" in can3
        addRows("can3", {{"M5V", "TOR"}, {"K0K", "BEL"}, {"T2P", "CAL"}, {"N6A", "LON"},
                         {"K7H", "KGN"}, {"K7K", "KGN"}, {"B0P", "HFX"}});
        addRows("ziplist", {{"100", 5}, {"627", 6}, {"011", 7}, {"658", 8}, {"775", 9},
                            {"407", 10}, {"TOR", 900}, {"BEL", 901}, {"CAL", 902}, {"LON", 903},
                            {"KGN", 904}, {"HFX", 905}});
        addRows("shipzips", {{"100"}, {"M5V"}, {"X0A"}});
        open();
    }
};

// Values a lookup must leave alone when it does not resolve.
LanePoint earlierPoint() {
    LanePoint p;
    p.Zip = "typed";
    p.Zip3 = "zzz";
    p.State = "ZZ";
    p.CityText = "Somewhere, ZZ";
    p.Subscript = 77;
    p.Country = kCountryUS;
    return p;
}

TEST_F(Points, LookupPointResolvesZipsAndPostalCodesIntoTheChosenEnd) {
    struct Case {
        std::string code;
        bool found;
        std::string cityText, state, zip3;
        int subscript;
        int country;
        bool hourglass;  // the slower can_cities search by the first four characters ran
    } cases[] = {
        {"10001", true, "New York, NY", "NY", "100", 5, kCountryUS, false},
        {"65801", true, "Springfield, MO", "MO", "658", 8, kCountryUS, false},
        // A letter in place of the last digit: not numeric, sought as a postal code, not found.
        {"1000A", false, "", "ZZ", "zzz", 77, kCountryNotVerified, true},
        {"99999", false, "", "ZZ", "zzz", 77, kCountryNotVerified, false},
        {"K0K 1A0", true, "Ameliasburgh, ON", "ON", "BEL", 901, kCountryCanada, false},
        {"k0k 1a0", true, "Ameliasburgh, ON", "ON", "BEL", 901, kCountryCanada, false},
        // Not in can_rural: can_cities by the first four characters, the blank included.
        {"M5V 2T6", true, "Toronto, ON", "ON", "TOR", 900, kCountryCanada, true},
        {"M5V2T6", false, "", "ZZ", "zzz", 77, kCountryNotVerified, true},
        {"T2P1A1", true, "Calgary, AB", "AB", "CAL", 902, kCountryCanada, true},
        // Consistent data never lacks these keys; a point without them cannot be rated.
        {"X0A 2B0", false, "", "ZZ", "zzz", 77, kCountryNotVerified, true},  // no base zone
        {"X0A 1H0", false, "", "ZZ", "zzz", 77, kCountryNotVerified, false},
        {"20001", false, "", "ZZ", "zzz", 77, kCountryNotVerified, false},  // no subscript
    };
    for (const auto& c : cases)
        for (bool isDest : {false, true}) {
            SCOPED_TRACE(c.code + (isDest ? " dest" : " orig"));
            q = QuoteState{};
            q.point(isDest) = earlierPoint();
            window.calls.clear();
            EXPECT_EQ(LookupPoint(td, q, window, c.code, isDest), c.found);
            const LanePoint& p = q.point(isDest);
            EXPECT_EQ(p.CityText, c.cityText);
            EXPECT_EQ(p.State, c.state);
            EXPECT_EQ(p.Zip3, c.zip3);
            EXPECT_EQ(p.Subscript, c.subscript);
            EXPECT_EQ(p.Country, c.country);
            EXPECT_EQ(p.Zip, "typed");  // the caller owns the code field
            const LanePoint& other = q.point(!isDest);
            EXPECT_EQ(other.Country, kCountryNotVerified);
            EXPECT_TRUE(other.Zip3.empty() && other.CityText.empty());
            EXPECT_EQ(window.calls, c.hourglass ? Calls{"hourglass"} : Calls{});
        }
}

TEST_F(Points, CanadaToCanadaNeedsBothEndsVerifiedInCanada) {
    ASSERT_TRUE(LookupPoint(td, q, window, "M5V 2T6", false));
    EXPECT_FALSE(IsCanadaToCanada(q));  // the destination is not verified yet
    ASSERT_TRUE(LookupPoint(td, q, window, "K0K 1A0", true));
    EXPECT_TRUE(IsCanadaToCanada(q));
    ASSERT_TRUE(LookupPoint(td, q, window, "10001", true));
    EXPECT_FALSE(IsCanadaToCanada(q));
}

TEST_F(Points, CitySearchBuildsThePickListFromAllThreeTables) {
    struct Case {
        std::string name;
        bool result;
        bool pending;  // a pick is awaited
        Calls calls;
    } cases[] = {
        // Several cities: US first, then can_cities, then can_rural; the list waits for a pick.
        {"London", true, true,
         {"lstCities clear", "lstCities add London, KY", "lstCities add London, ON",
          "lstCities show, lblChooseCity = Choose a city and state/province"}},
        {"SPRINGFIELD", true, true,
         {"lstCities clear", "lstCities add Springfield, IL", "lstCities add Springfield, MA",
          "lstCities add Springfield, MO",
          "lstCities show, lblChooseCity = Choose a city and state/province"}},
        // The same city and province in can_cities and can_rural makes one item, resolved at once.
        {"Perth", true, false,
         {"lstCities clear", "lstCities add Perth, ON", "txtdzip = Perth, ON",
          "lblDestCityState = Perth, ON"}},
        // Only an item equal to the one just before it is dropped: can_rural's "Richmond, BC"
        // follows can_cities' "Richmond, QC", so it stays.
        {"Richmond", true, true,
         {"lstCities clear", "lstCities add Richmond, VA", "lstCities add Richmond, BC",
          "lstCities add Richmond, QC", "lstCities add Richmond, BC",
          "lstCities show, lblChooseCity = Choose a city and state/province"}},
        {"Nowhere", false, false, {"lstCities clear"}},
        {"Lond", false, false, {"lstCities clear"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        q = QuoteState{};
        window.calls.clear();
        EXPECT_EQ(FindCitiesByName(td, q, window, c.name, true), c.result);
        EXPECT_EQ(q.CityPickPending, c.pending);
        EXPECT_EQ(window.calls, c.calls);
        if (c.result) {
            EXPECT_EQ(q.CityPickForDest, 1);
        }
    }
}

TEST_F(Points, ASingleMatchForTheOriginResolvesItAndMovesOnToTheDestination) {
    ASSERT_TRUE(FindCitiesByName(td, q, window, "perth", false));
    EXPECT_FALSE(q.CityPickPending);
    EXPECT_EQ(q.CityPickForDest, 0);
    EXPECT_EQ(q.Orig.Zip, "K7H ");  // can_cities' row comes before can_rural's
    EXPECT_EQ(q.Orig.Zip3, "KGN");
    EXPECT_EQ(q.Orig.Subscript, 904);
    EXPECT_EQ(q.Orig.Country, kCountryCanada);
    EXPECT_EQ(q.Orig.CityText, "Perth, ON");
    EXPECT_EQ(window.calls, (Calls{"lstCities clear", "lstCities add Perth, ON",
                                   "txtOzip = Perth, ON", "lblOrigCityState = Perth, ON"}));
}

TEST_F(Points, PickedCitiesResolveToTheFirstRowOfThatCityAndState) {
    struct Case {
        std::string item;
        bool resolved;
        std::string zip, zip3;
        int subscript;
        int country;
    } cases[] = {
        // The walk passes Springfield, IL and MA to reach MO.
        {"Springfield, MO", true, "65801", "658", 8, kCountryUS},
        {"Springfield, IL", true, "62701", "627", 6, kCountryUS},
        // Only can_rural has Kingston in Nova Scotia; can_cities has Kingston in Ontario.
        {"Kingston, NS", true, "B0P 1R0", "HFX", 905, kCountryCanada},
        {"Kingston, ON", true, "K7K ", "KGN", 904, kCountryCanada},
        // The walk stops where Springfield's rows end: Texas City's TX row is not taken.
        {"Springfield, TX", false, "typed", "zzz", 77, kCountryNotVerified},
        {"Springfield, AB", false, "typed", "zzz", 77, kCountryNotVerified},
        // Found, but no lane subscript ("200") or no base zone ("X0A"): not verified.
        {"Washington, DC", false, "typed", "zzz", 77, kCountryNotVerified},
        {"Iqaluit, NU", false, "typed", "zzz", 77, kCountryNotVerified},
        {"no comma", false, "typed", "zzz", 77, kCountryNotVerified},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        q = QuoteState{};
        q.Dest = earlierPoint();
        q.CityPickForDest = 1;
        window.calls.clear();
        EXPECT_EQ(SetPointFromCityList(td, q, window, c.item), c.resolved);
        EXPECT_EQ(q.Dest.Zip, c.zip);
        EXPECT_EQ(q.Dest.Zip3, c.zip3);
        EXPECT_EQ(q.Dest.Subscript, c.subscript);
        EXPECT_EQ(q.Dest.Country, c.country);
        if (c.resolved) {
            EXPECT_EQ(q.Dest.State, c.item.substr(c.item.size() - 2));
            EXPECT_EQ(q.Dest.CityText, c.item);
            EXPECT_EQ(window.calls, (Calls{"txtdzip = " + c.item, "lblDestCityState = " + c.item}));
        } else {
            EXPECT_EQ(q.Dest.State, "ZZ");
            EXPECT_EQ(q.Dest.CityText, "");
            EXPECT_TRUE(window.calls.empty());
        }
        EXPECT_EQ(q.Orig.Country, kCountryNotVerified);
    }
}

TEST_F(Points, AfterAPickTheCityTablesStayOnByCityAndLookupsStillFindCodes) {
    q.CityPickForDest = 1;
    ASSERT_TRUE(SetPointFromCityList(td, q, window, "Springfield, MO"));
    EXPECT_EQ(td.recordsets->rsUsCities->index(), "bycity");
    EXPECT_EQ(td.recordsets->rsCanCities->index(), "bycity");
    EXPECT_EQ(td.recordsets->rsCanRural->index(), "bycity");

    // By city the recordsets would seek "10001" among city names and find nothing.
    for (const auto& [code, city] : {std::pair{"10001", "New York, NY"},
                                     std::pair{"K0K 1A0", "Ameliasburgh, ON"},
                                     std::pair{"M5V 2T6", "Toronto, ON"}}) {
        ASSERT_TRUE(SetPointFromCityList(td, q, window, "Kingston, NS"));
        EXPECT_TRUE(LookupPoint(td, q, window, code, false)) << code;
        EXPECT_EQ(q.Orig.CityText, city);
    }
}

TEST_F(Points, ShippingLocationTestRewritesABaseZoneKeyToThePostalPrefix) {
    struct Case {
        std::string key;
        bool isDest;
        std::string zip;  // the end's code
        bool isShipLoc;
        std::string keyAfter;
    } cases[] = {
        {"100", false, "10001", true, "100"},
        {"627", true, "62701", false, "627"},
        // A base zone as the lane key becomes the first three characters of the code.
        {"TOR", false, "M5V 2T6", true, "M5V"},
        {"BEL", true, "K0K 1A0", false, "K0K"},
        {"", true, "M5V 2T6", true, "M5V"},
        {"", false, "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + "/" + c.zip);
        q = QuoteState{};
        q.point(c.isDest).Zip = c.zip;
        q.point(!c.isDest).Zip = "X0A 1H0";  // the other end's code must not be used
        std::string key = c.key;
        EXPECT_EQ(IsShipLocZip(td, q, key, c.isDest), c.isShipLoc);
        EXPECT_EQ(key, c.keyAfter);
    }
    // The caller's variable is what gets rewritten.
    q = QuoteState{};
    q.Orig.Zip = "M5V 2T6";
    q.Orig.Zip3 = "TOR";
    q.Orig.Subscript = 900;
    EXPECT_TRUE(IsShipLocZip(td, q, q.Orig.Zip3, false));
    EXPECT_EQ(q.Orig.Zip3, "M5V");
    EXPECT_EQ(q.Orig.Subscript, 900);  // the subscript keeps the base zone's value
}

TEST_F(Points, CanadianShipLocZoneWalksTheLocationsBaseZones) {
    // "X0A" has no base zone, so it must not match an empty zone.
    for (const auto& [zone, expected] : {std::pair{"TOR", true}, std::pair{"BEL", false},
                                         std::pair{"tor", false}, std::pair{"", false}})
        EXPECT_EQ(IsCanadianShipLocZone(td, zone), expected) << zone;
}

TEST_F(PointsTest, CanadianShipLocZoneIsNoWithoutLocations) {
    addRows("can3", {{"M5V", "TOR"}});
    open();
    EXPECT_FALSE(IsCanadianShipLocZone(td, "TOR"));
}

}  // namespace
}  // namespace quotiva
