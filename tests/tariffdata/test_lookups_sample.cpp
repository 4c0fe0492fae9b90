// The named reads the windows show, on the sample installation: the service center card of
// points found the way the finder finds them, and the tariff rules' subjects. The expectations
// are read from the tables with queries of their own.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>

#include "sample_tariff_fixture.h"
#include "tariffdata/lookups.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {
namespace {

class SampleLookups : public testing::SampleTariffTest {
protected:
    // The rows of a read-only query of the sample database, each as its columns' texts.
    static std::vector<std::vector<std::string>> rows(const std::string& sql,
                                                      const std::vector<Value>& params = {}) {
        std::vector<std::vector<std::string>> out;
        for (QueryRecordset r = td->dbTariff->query(sql, params); !r.eof(); r.moveNext()) {
            out.emplace_back();
            for (int i = 0; i < r.fieldCount(); ++i) out.back().push_back(r.field(i).text());
        }
        return out;
    }

};

// A point's service center, then its card, as the finder reads them: each card is the svcctrs
// row of the code Fullzip gives the point.
TEST_F(SampleLookups, EveryKindOfPointHasTheCardOfItsServiceCenter) {
    const std::string firstCanadianKey =
        rows("SELECT zip FROM Fullzip WHERE substr(zip, 1, 1) NOT BETWEEN '0' AND '9' "
             "ORDER BY zip LIMIT 1")
            .at(0)
            .at(0);
    struct Case {
        std::string code;
        std::string fullzipKey;  // the Fullzip row the code is found by
    } cases[] = {
        {"10001", "10001"},
        {"33040", "33040"},
        {"98424", "98424"},
        {"00901", "00901"},
        // A postal code is found by its first four characters (can_cities keys), typed in
        // either case.
        {firstCanadianKey + "Z9", firstCanadianKey},
        {std::string(1, static_cast<char>(std::tolower(firstCanadianKey[0]))) +
             firstCanadianKey.substr(1) + "Z9",
         firstCanadianKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto sic = rows("SELECT SIC FROM Fullzip WHERE zip = ?1", {Value(c.fullzipKey)});
        ASSERT_EQ(sic.size(), 1u);
        ASSERT_EQ(FindServiceCenter(*td, c.code), sic[0][0]);
        const auto expected =
            rows("SELECT Name, Address, citystatezip, Phone, FAX, tollfree FROM svcctrs "
                 "WHERE SIC = ?1",
                 {Value(sic[0][0])});
        ASSERT_EQ(expected.size(), 1u);
        const std::optional<ServiceCenterAddress> card = ServiceCenterAddressOf(*td, sic[0][0]);
        ASSERT_TRUE(card.has_value());
        EXPECT_EQ((std::vector<std::string>{card->name, card->address, card->cityStateZip,
                                            card->phone, card->fax, card->tollFree}),
                  expected[0]);
        EXPECT_NE(card->phone.find("555"), std::string::npos) << card->phone;
    }
    // A point without a service center has no card.
    EXPECT_FALSE(ServiceCenterAddressOf(*td, kNoServiceCenter).has_value());
}

TEST_F(SampleLookups, TariffSubjectsAreEveryTitleInCaseBlindOrder) {
    const std::vector<TariffSubject> subjects = TariffSubjects(*td);
    const auto expected = rows("SELECT Title, Item FROM tariff ORDER BY Title COLLATE NOCASE, rowid");
    ASSERT_EQ(subjects.size(), 61u);
    ASSERT_EQ(subjects.size(), expected.size());
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(subjects[i].title, expected[i][0]);
        EXPECT_EQ(subjects[i].item, expected[i][1]);
    }
}

TEST_F(SampleLookups, TheSampleKeepsNoShippingLocation) {
    EXPECT_FALSE(HasShippingLocations(*td));
}

}  // namespace
}  // namespace quotiva
