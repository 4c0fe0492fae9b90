// The named reads the windows show: a service center's card, the tariff rules' subjects and
// whether shipping locations are kept, on small fixtures.
#include <optional>

#include "points_fixture.h"
#include "tariffdata/lookups.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {
namespace {

using testing::PointsTest;

class Lookups : public PointsTest {};

// Every field of a card comes from its own column of the row sought, whatever the case the
// code is typed in.
TEST_F(Lookups, ServiceCenterCardsAreFoundByCode) {
    addRows("svcctrs",
            {{"XNY", 2, "New York Terminal", "1 Dock Rd", "New York, NY 10001", "555-0101",
              "555-0102", "800-555-0103"},
             {"ULA", 3, "Los Angeles Terminal", "9 Pier Ave", "Los Angeles, CA 90001",
              "555-0201", "555-0202", "800-555-0203"}});
    open();
    const ServiceCenterAddress ny{"New York Terminal", "1 Dock Rd", "New York, NY 10001",
                                  "555-0101",          "555-0102",  "800-555-0103"};
    const ServiceCenterAddress la{"Los Angeles Terminal", "9 Pier Ave", "Los Angeles, CA 90001",
                                  "555-0201",             "555-0202",   "800-555-0203"};
    struct Case {
        std::string sic;
        std::optional<ServiceCenterAddress> card;
    } cases[] = {{"XNY", ny}, {"ULA", la}, {"xny", ny}, {"XN", std::nullopt},
                 {"BZC", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sic);
        const std::optional<ServiceCenterAddress> got = ServiceCenterAddressOf(td, c.sic);
        ASSERT_EQ(got.has_value(), c.card.has_value());
        if (!got) continue;
        EXPECT_EQ(got->name, c.card->name);
        EXPECT_EQ(got->address, c.card->address);
        EXPECT_EQ(got->cityStateZip, c.card->cityStateZip);
        EXPECT_EQ(got->phone, c.card->phone);
        EXPECT_EQ(got->fax, c.card->fax);
        EXPECT_EQ(got->tollFree, c.card->tollFree);
    }
}

// The rows share their recordsets with the rating: a card read in between leaves svcctrs on
// the index by code, which the transit days seek without choosing it.
TEST_F(Lookups, AServiceCenterCardLeavesTheTableOnItsCodeIndex) {
    addRows("us_cities", {{"10001", "New York", "NY"}, {"90001", "Los Angeles", "CA"}});
    addRows("Fullzip", {{"10001", "XNY"}, {"90001", "ULA"}});
    addRows("svcctrs", {{"XNY", 2, "New York Terminal"}, {"ULA", 3, "Los Angeles Terminal"}});
    std::string days(521 * 521, '\1');
    days[524 - 1] = 4;  // from subscript 2 to 3
    testing::WriteFile(fx.file("data/svc.dat"), days);
    open();
    ASSERT_TRUE(ServiceCenterAddressOf(td, "ULA").has_value());
    EXPECT_EQ(td.recordsets->rsSvcctrs->index(), "bysic");
    EXPECT_EQ(ServiceDays(td, "10001", "90001"), 4);
}

TEST_F(Lookups, TariffSubjectsComeInTitleOrderWithTheirItems) {
    struct Case {
        const char* what;
        std::vector<std::vector<Value>> rows;
        std::vector<std::pair<std::string, std::string>> subjects;
    } cases[] = {
        {"empty table", {}, {}},
        // Titles order without regard to case; equal titles keep the order they were added in;
        // titles and items come as stored, blanks included.
        {"several",
         {{"bills of lading", "360"}, {"Accessorial Services", "100"}, {"Weights ", "0420"},
          {"Bills of Lading", "365"}, {"C.O.D.", "200"}},
         {{"Accessorial Services", "100"},
          {"bills of lading", "360"},
          {"Bills of Lading", "365"},
          {"C.O.D.", "200"},
          {"Weights ", "0420"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PointsTest::TearDown();
        if (!c.rows.empty()) addRows("tariff", c.rows);
        open();
        std::vector<std::pair<std::string, std::string>> got;
        for (const TariffSubject& s : TariffSubjects(td)) got.emplace_back(s.title, s.item);
        EXPECT_EQ(got, c.subjects);
        EXPECT_EQ(td.recordsets->rsTariff->index(), "bytitle");
    }
}

TEST_F(Lookups, ShippingLocationsAreKeptOnceTheTableHasARow) {
    open();
    EXPECT_FALSE(HasShippingLocations(td));
    CloseTariffData(td);
    addRows("shipzips", {{"481"}});
    open();
    EXPECT_TRUE(HasShippingLocations(td));
}

}  // namespace
}  // namespace quotiva
