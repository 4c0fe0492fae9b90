// Points, gateways, lanes and transit days resolved end to end on the sample installation.
// Real geography (ZIPs, cities) is named here; what the sample synthesises (postal keys, service
// centers, zones, rates) is found through the tables, and the expectations come from the rules
// the sample keeps.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/numeric.h"
#include "points_fixture.h"
#include "sample_tariff_fixture.h"
#include "tariffdata/lanes.h"
#include "tariffdata/offshore.h"
#include "tariffdata/points.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {
namespace {

using testing::FakePointWindow;
using Calls = std::vector<std::string>;

class SamplePoints : public testing::SampleTariffTest {
protected:
    // The first value of a read-only query of the sample database ("" when it returns nothing).
    static std::string first(const std::string& sql, const std::vector<Value>& params = {}) {
        QueryRecordset r = td->dbTariff->query(sql, params);
        return r.eof() ? std::string() : r.field(0).text();
    }
    static int subscriptOf(const std::string& key) {
        return static_cast<int>(Val(first("SELECT subscript FROM ziplist WHERE zip = ?1", {key})));
    }
    static std::string companyOfState(const std::string& abbrev) {
        for (const auto& row : td->StateList)
            if (row.abbrev == abbrev) return row.company;
        return {};
    }

    void resolveOrigin(const std::string& code) {
        q.Orig.Zip = code;
        ASSERT_TRUE(LookupPoint(*td, q, window, code, false)) << code;
    }

    QuoteState q;
    FakePointWindow window;
};

TEST_F(SamplePoints, UsZipsResolveWithTheirStatesCompany) {
    struct Case {
        std::string zip, cityText, state;
    } cases[] = {{"10001", "New York, NY", "NY"},
                 {"33040", "Key West, FL", "FL"},
                 {"62701", "Springfield, IL", "IL"},
                 {"98424", "Tacoma, WA", "WA"},
                 {"00901", "San Juan, PR", "PR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zip);
        window.calls.clear();
        ASSERT_TRUE(LookupPoint(*td, q, window, c.zip, true));
        EXPECT_EQ(q.Dest.CityText, c.cityText);
        EXPECT_EQ(q.Dest.State, c.state);
        EXPECT_EQ(q.Dest.Zip3, c.zip.substr(0, 3));
        EXPECT_EQ(q.Dest.Subscript, subscriptOf(c.zip.substr(0, 3)));
        EXPECT_EQ(q.Dest.Country, kCountryUS);
        EXPECT_TRUE(window.calls.empty());
        // The service center's first letter and the states file name the same company.
        if (c.state != "PR") {
            EXPECT_EQ(CompanyOfPoint(*td, c.zip), companyOfState(c.state));
        }
    }
    EXPECT_TRUE(IsFloridaKeysZip("33040"));
    EXPECT_TRUE(IsAlaskaHawaiiPR(*td, "00901"));
    EXPECT_FALSE(IsAlaskaHawaiiPR(*td, "10001"));
}

TEST_F(SamplePoints, PostalCodesResolveThroughRuralCodesOrTheirFourCharacterKey) {
    const std::string rural = first("SELECT zip FROM can_rural ORDER BY zip LIMIT 1 OFFSET 100");
    const std::string key = first("SELECT zip FROM can_cities ORDER BY zip LIMIT 1 OFFSET 500");
    ASSERT_EQ(rural.size(), 6u);
    ASSERT_EQ(key.size(), 4u);
    struct Case {
        std::string code;
        const char* table;
        std::string rowKey;
        bool hourglass;
    } cases[] = {
        {rural, "can_rural", rural, false},
        {rural.substr(0, 3) + " " + rural.substr(3), "can_cities", "", true},
        {key + "9Z", "can_cities", key, true},  // no rural code is spelled this way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        window.calls.clear();
        const bool found = LookupPoint(*td, q, window, c.code, false);
        EXPECT_EQ(window.calls, c.hourglass ? Calls{"hourglass"} : Calls{});
        if (c.rowKey.empty()) {
            // The blank makes the fourth character; can_cities keys have none.
            EXPECT_FALSE(found);
            EXPECT_EQ(q.Orig.Country, kCountryNotVerified);
            continue;
        }
        ASSERT_TRUE(found);
        const std::string sql = std::string("SELECT City || ', ' || Province FROM ") + c.table +
                                " WHERE zip = ?1";
        EXPECT_EQ(q.Orig.CityText, first(sql, {c.rowKey}));
        EXPECT_EQ(q.Orig.State, q.Orig.CityText.substr(q.Orig.CityText.size() - 2));
        EXPECT_EQ(q.Orig.Zip3,
                  first("SELECT basezone FROM can3 WHERE postcode = ?1", {c.code.substr(0, 3)}));
        EXPECT_EQ(q.Orig.Zip3[0], c.code[0]);  // base zones keep the province's letter
        EXPECT_EQ(q.Orig.Subscript, subscriptOf(q.Orig.Zip3));
        EXPECT_EQ(q.Orig.Country, kCountryCanada);
        EXPECT_EQ(CompanyOfPoint(*td, c.code), "HQN");
        EXPECT_NE(FindServiceCenter(*td, c.code), "BZC");
    }
}

TEST_F(SamplePoints, ACityInManyStatesWaitsForAPickWhichThenResolves) {
    ASSERT_TRUE(FindCitiesByName(*td, q, window, "springfield", false));
    EXPECT_TRUE(q.CityPickPending);
    std::vector<std::string> items;
    for (const auto& call : window.calls)
        if (call.rfind("lstCities add ", 0) == 0) items.push_back(call.substr(14));
    ASSERT_GE(items.size(), 5u);
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
    EXPECT_TRUE(std::adjacent_find(items.begin(), items.end()) == items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "Springfield, IL"), items.end());
    EXPECT_EQ(window.calls.back(),
              std::string("lstCities show, lblChooseCity = ") + kChooseCityCaption);

    // The user picks Illinois: the first Springfield ZIP there, in the order of the city index.
    window.calls.clear();
    ASSERT_TRUE(SetPointFromCityList(*td, q, window, "Springfield, IL"));
    EXPECT_EQ(q.Orig.Zip,
              first("SELECT min(zip) FROM us_cities WHERE City = 'Springfield' AND State = 'IL'"));
    EXPECT_EQ(q.Orig.CityText, "Springfield, IL");
    EXPECT_EQ(window.calls, (Calls{"txtOzip = Springfield, IL",
                                   "lblOrigCityState = Springfield, IL"}));
    // The city index stays; a ZIP typed next is still found.
    EXPECT_EQ(td->recordsets->rsUsCities->index(), "bycity");
    const std::string picked = q.Orig.Zip;
    ASSERT_TRUE(LookupPoint(*td, q, window, picked, true));
    EXPECT_EQ(q.Dest.CityText, "Springfield, IL");
}

TEST_F(SamplePoints, ANameInBothCountriesListsUsCitiesFirst) {
    const std::string city = first(
        "SELECT u.City FROM us_cities u JOIN can_cities c ON u.City = c.City ORDER BY 1 LIMIT 1");
    ASSERT_FALSE(city.empty());
    ASSERT_TRUE(FindCitiesByName(*td, q, window, city, true));
    std::vector<std::string> items;
    for (const auto& call : window.calls)
        if (call.rfind("lstCities add ", 0) == 0) items.push_back(call.substr(14));
    ASSERT_GE(items.size(), 2u);
    // Each item resolves back into a point of the country its state or province says.
    q.CityPickForDest = 1;
    bool seenCanada = false;
    for (const auto& item : items) {
        ASSERT_TRUE(SetPointFromCityList(*td, q, window, item)) << item;
        const bool canadian = q.Dest.Country == kCountryCanada;
        EXPECT_FALSE(seenCanada && !canadian) << item << " follows a Canadian item";
        seenCanada = seenCanada || canadian;
        EXPECT_EQ(q.Dest.State, item.substr(item.size() - 2));
    }
    EXPECT_TRUE(seenCanada);
}

TEST_F(SamplePoints, OffshoreDestinationsGoThroughTheirGateways) {
    resolveOrigin("10001");
    q.Dest.Zip = "99501";
    SetOffshoreDestination(*td, q, "AK");
    EXPECT_EQ(q.Dest.Zip, "98424");
    EXPECT_EQ(q.OffshoreZone,
              static_cast<int>(Val(first("SELECT zone FROM \"AK Zones\" WHERE zip = '99501'"))));
    ASSERT_TRUE(LookupPoint(*td, q, window, q.Dest.Zip, true));
    EXPECT_EQ(q.Dest.CityText, "Tacoma, WA");

    // Puerto Rico by the origin's service-center letter.
    for (const auto& [letter, gateway] : {std::pair{"L", "32254"}, std::pair{"N", "32254"},
                                          std::pair{"X", "07072"}, std::pair{"U", "07072"}}) {
        q = QuoteState{};
        q.Orig.Zip = first("SELECT zip FROM Fullzip WHERE SIC LIKE ?1 AND length(zip) = 5 "
                           "ORDER BY zip LIMIT 1",
                           {std::string(letter) + "%"});
        q.Dest.Zip = "00901";
        SetOffshoreDestination(*td, q, "PR");
        EXPECT_EQ(q.Dest.Zip, gateway) << q.Orig.Zip;
        EXPECT_TRUE(q.DestIsPR);
    }
}

TEST_F(SamplePoints, HawaiiTakesTheCheapestServedGatewayAndTheEarlierOfEquals) {
    // Every origin subscript's four gateway rates; the choice must be the earliest lowest.
    std::vector<int> gatewaySubs;
    for (auto g : kHawaiiGateways) gatewaySubs.push_back(subscriptOf(std::string(g.substr(0, 3))));
    int ties = 0, checked = 0;
    QueryRecordset origins =
        td->dbTariff->query("SELECT DISTINCT subscript FROM ziplist ORDER BY 1");
    for (; !origins.eof(); origins.moveNext()) {
        q = QuoteState{};
        q.Orig.Subscript = static_cast<std::int16_t>(origins.field(0).integer());
        std::vector<std::int32_t> rates;
        for (int sub : gatewaySubs) {
            const std::int32_t code =
                LaneGridCodeNumber(*td, q.Orig.Subscript, static_cast<std::int16_t>(sub));
            if (code == kNoServiceGridCode) {
                rates.push_back(INT32_MAX);
                continue;
            }
            ReadGridLine(*td, q, code);
            rates.push_back(q.GridRate[4]);
        }
        const auto lowest = std::min_element(rates.begin(), rates.end());
        if (*lowest == INT32_MAX) continue;  // an offshore or unused subscript: no lanes
        ++checked;
        ties += std::count(rates.begin(), rates.end(), *lowest) > 1;
        ASSERT_EQ(CheapestWestGateway(*td, q), kHawaiiGateways[lowest - rates.begin()])
            << "origin subscript " << q.Orig.Subscript;
    }
    EXPECT_GT(checked, 900);
    EXPECT_GT(ties, 0);
}

TEST_F(SamplePoints, LanesReadTheirGridLines) {
    resolveOrigin("10001");
    ASSERT_TRUE(LookupPoint(*td, q, window, "90210", true));
    q.GridCode = LaneGridCodeNumber(*td, q.Orig.Subscript, q.Dest.Subscript);
    ASSERT_NE(q.GridCode, kNoServiceGridCode);
    ReadGridLine(*td, q, q.GridCode);
    EXPECT_GT(q.GridRate[0], 0);
    for (int i = 2; i <= 10; ++i) EXPECT_LE(q.GridRate[i], q.GridRate[i - 1]) << "column " << i;
    EXPECT_GT(q.GridRate[10], 0);
    EXPECT_LT(q.GridRate[4], 32000);
    // New York to Beverly Hills: no Florida, listed ZIP3 or bump; the California metro rule.
    ASSERT_EQ(first("SELECT count(*) FROM ziparbs WHERE zip IN ('10001', '90210')"), "0");
    EXPECT_EQ(q.LaneFactorA, static_cast<float>(1.015));
    EXPECT_EQ(q.LaneFactorB, 1.0f);

    // From a ZIP with a bump to Mississippi: (1 + bump) x 1.1, each stored in single precision.
    const std::string bumped = first("SELECT zip FROM ziparbs ORDER BY zip LIMIT 1");
    const auto bump = static_cast<float>(
        Val(first("SELECT bump FROM ziparbs WHERE zip = ?1", {bumped})));
    ASSERT_GT(bump, 0.0f);
    ASSERT_EQ(ZipBump(*td, "39201"), 0.0f);
    q = QuoteState{};
    resolveOrigin(bumped);
    q.Dest.Zip = "39201";
    ASSERT_TRUE(LookupPoint(*td, q, window, "39201", true));
    EXPECT_EQ(q.Dest.State, "MS");
    EXPECT_EQ(ComputeLaneFactorB(*td, q),
              static_cast<float>(static_cast<double>(static_cast<float>(1.0 + bump)) * 1.1));

    // The lanes coded 7005 and 12130 read grid07.dat and grid12.dat.
    for (std::int32_t code : {7005, 12130}) {
        ReadGridLine(*td, q, code);
        EXPECT_GT(q.GridRate[0], 0) << code;
        EXPECT_LT(q.GridRate[4], 32000) << code;
    }
}

TEST_F(SamplePoints, TransitDaysBetweenServiceCenters) {
    for (const auto& [orig, dest] :
         {std::pair{"10001", "90210"}, std::pair{"90210", "10001"}, std::pair{"33040", "62701"},
          std::pair{"10001", "10001"}, std::pair{"10001", "96813"}}) {
        const int days = ServiceDays(*td, orig, dest);
        EXPECT_GE(days, 1) << orig << " -> " << dest;
        EXPECT_LE(days, 20) << orig << " -> " << dest;
    }
    // A ZIP the sample leaves out of Fullzip has no service center: unknown days, company HGL.
    const std::string noCenter =
        first("SELECT zip FROM us_cities WHERE zip NOT IN (SELECT zip FROM Fullzip) LIMIT 1");
    ASSERT_FALSE(noCenter.empty());
    EXPECT_EQ(FindServiceCenter(*td, noCenter), "BZC");
    EXPECT_EQ(ServiceDays(*td, noCenter, "10001"), 0);
    EXPECT_EQ(CompanyOfPoint(*td, noCenter), "HGL");
    // A ZIP3 takes its first ZIP's company.
    EXPECT_EQ(CompanyOfPoint(*td, "100"), CompanyOfPoint(*td, FirstZipOfZip3(*td, "100")));
}

}  // namespace
}  // namespace quotiva
