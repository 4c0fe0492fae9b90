// Service centers, regional companies, regions and transit days.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "points_fixture.h"
#include "tariffdata/data_error.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/table_database.h"

namespace quotiva {
namespace {

using testing::ErrorNumber;
using testing::PointsTest;

class ServiceCenters : public PointsTest {
protected:
    void SetUp() override {
        // Added out of ZIP order, so "the first ZIP of a ZIP3" must come from ZIP order.
        addRows("us_cities", {{"10005", "New York", "NY"},
                              {"10001", "New York", "NY"},
                              {"90001", "Los Angeles", "CA"},
                              {"33040", "Key West", "FL"},
                              {"30301", "Atlanta", "GA"},
                              {"50301", "Des Moines", "IA"}});
        addRows("Fullzip", {{"10001", "XNY"},
                            {"10005", "UZZ"},
                            {"90001", "ULA"},
                            {"33040", "LKW"},
                            {"30301", "ZAT"},   // in svcctrs with a subscript out of range
                            {"50301", "QDM"},   // not in svcctrs
                            {"K0K1A", "Q01"},
                            {"K0K1", "Q09"},
                            {"M5V ", "Q02"}});
        addRows("svcctrs", {{"XNY", 2}, {"ULA", 3}, {"LKW", 521}, {"Q01", 1}, {"Q02", 2},
                            {"ZAT", 522}});
        open();
    }

    // A service-days file whose byte at each position p (from 1) is p mod 251, except the two
    // bytes the tests read between subscripts 2 and 3.
    void writeServiceDays(std::size_t size = 521 * 521) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i + 1) % 251);
        if (size >= 1044) {
            bytes[524 - 1] = 4;   // from subscript 2 to 3
            bytes[1044 - 1] = 6;  // from subscript 3 to 2
        }
        testing::WriteFile(fx.file("data/svc.dat"), bytes);
    }
};

TEST_F(ServiceCenters, ServiceCenterOfZipsAndPostalCodes) {
    struct Case {
        std::string code;
        std::string sic;
    } cases[] = {
        {"10001", "XNY"}, {"10002", "BZC"}, {"1000", "BZC"},
        // Postal codes: the first five characters when Fullzip has them, else the first four.
        {"K0K1A0", "Q01"}, {"K0K1B0", "Q09"}, {"k0k1a0", "Q01"},
        {"M5V 2T6", "Q02"}, {"M5V2T6", "BZC"}, {"K0K", "BZC"},
        {"", "BZC"},
    };
    for (const auto& c : cases) EXPECT_EQ(FindServiceCenter(td, c.code), c.sic) << c.code;
}

TEST_F(ServiceCenters, CompanyOfPointByTheFirstLetterOfItsServiceCenter) {
    struct Case {
        std::string code;
        std::string company;
    } cases[] = {
        {"10001", "HMD"},  {"90001", "HPR"}, {"33040", "HGL"},
        {"10002", "HGL"},   // no service center: "BZC"
        {"100", "HMD"},     // the first ZIP in ZIP order is 10001 ("X"), not 10005 ("U")
        {"900", "HPR"},
        {"999", "HGL"},     // a ZIP3 without any city
        {"K0K1A0", "HQN"}, {"TOR", "HQN"}, {"M5V", "HQN"},
    };
    for (const auto& c : cases) EXPECT_EQ(CompanyOfPoint(td, c.code), c.company) << c.code;
}

TEST_F(ServiceCenters, FirstZipOfZip3InZipOrder) {
    struct Case {
        std::string zip3;
        std::string zip;
    } cases[] = {{"100", "10001"}, {"330", "33040"}, {"999", ""}, {"10", ""},
                 {"1000", ""},     {"", ""},         {"1", ""}};
    for (const auto& c : cases) EXPECT_EQ(FirstZipOfZip3(td, c.zip3), c.zip) << c.zip3;
}

TEST_F(ServiceCenters, PairRegionCodeGivesOwnCompanyOneAndTheOthersTwoToFour) {
    // A location of each company, and the region each company's states get in its programs.
    struct Case {
        std::string location;
        int hmd, hgl, hpr, hqn;
    } cases[] = {
        {"10001", 1, 2, 3, 4},    // HMD
        {"33040", 2, 1, 3, 4},    // HGL
        {"90001", 2, 3, 1, 4},    // HPR
        {"K0K1A0", 2, 3, 4, 1},   // HQN
        {"100", 1, 2, 3, 4},      // a location key: its ZIP3's first ZIP
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(PairRegionCode(td, c.location, "NY", "HMD"), c.hmd);
        EXPECT_EQ(PairRegionCode(td, c.location, "GA", "HGL"), c.hgl);
        EXPECT_EQ(PairRegionCode(td, c.location, "CA", "HPR"), c.hpr);
        EXPECT_EQ(PairRegionCode(td, c.location, "ON", "HQN"), c.hqn);
        EXPECT_EQ(PairRegionCode(td, c.location, "ZZ", "hmd"), 4);  // exact comparison
    }
}

TEST_F(ServiceCenters, ServiceDaysReadTheByteOfTheTwoSubscripts) {
    writeServiceDays();
    struct Case {
        std::string orig, dest;
        int days;
    } cases[] = {
        {"10001", "90001", 4},       // subscripts 2 and 3: byte 524
        {"90001", "10001", 6},       // 3 and 2: byte 1044
        {"K0K1A0", "K0K1A0", 1},     // 1 and 1: byte 1
        {"M5V 2T6", "90001", 4},     // "Q02" is subscript 2 as well
        {"33040", "33040", 271441 % 251},  // 521 and 521: the last byte
        {"33040", "K0K1A0", (520 * 521 + 1) % 251},
        // No valid subscript for either end: unknown, shown as 0.
        {"10002", "90001", 0},       // no service center ("BZC")
        {"90001", "50301", 0},       // "QDM" not in svcctrs
        {"K0K1B0", "10001", 0},      // "Q09" not in svcctrs
        {"", "10001", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServiceDays(td, c.orig, c.dest), c.days) << c.orig << " -> " << c.dest;
    // A subscript beyond the file's 521 centers is an error, not a read of some other byte.
    EXPECT_EQ(ErrorNumber([&] { ServiceDays(td, "30301", "90001"); }), kErrImplausibleNumber);
}

TEST_F(ServiceCenters, AMissingOrShortServiceDaysFileIsAnError) {
    EXPECT_EQ(ErrorNumber([&] { ServiceDays(td, "10001", "90001"); }), kErrFile);
    // Without both subscripts the file is not needed.
    EXPECT_EQ(ServiceDays(td, "10002", "90001"), 0);
    writeServiceDays(1000);
    // Just written, then dated an hour back as an installation's files are: the first is read
    // a byte at a time, the second whole and kept.
    for (bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "settled" : "just written");
        if (settled)
            std::filesystem::last_write_time(
                fx.file("data/svc.dat"),
                std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        EXPECT_EQ(ServiceDays(td, "10001", "90001"), 524 % 251);
        EXPECT_EQ(ErrorNumber([&] { ServiceDays(td, "33040", "10001"); }), kErrBadFileLength);
        EXPECT_EQ(ServiceDays(td, "10001", "90001"), 524 % 251);
    }
}

// What was looked up for one lane is kept for the next ask, and dropped as soon as the table it
// came from is written: a point moved to another service center, a center given another place in
// the service-days file, a row removed or added.
TEST_F(ServiceCenters, ServiceCentersAndDaysFollowTheirTablesWhenWritten) {
    writeServiceDays();
    struct Case {
        const char* what;
        const char* sql;
        std::string sic;  // of 10001 afterwards
        int days;         // from 10001 to 90001 afterwards
    } cases[] = {
        {"ZIP moved to another center", "UPDATE Fullzip SET SIC = 'Q01' WHERE zip = '10001'",
         "Q01", (0 * 521 + 3) % 251},
        {"center given another place", "UPDATE svcctrs SET subscript = 3 WHERE SIC = 'Q01'",
         "Q01", (2 * 521 + 3) % 251},
        {"center removed", "DELETE FROM svcctrs WHERE SIC = 'Q01'", "Q01", 0},
        {"ZIP removed", "DELETE FROM Fullzip WHERE zip = '10001'", kNoServiceCenter, 0},
        {"ZIP added again", "INSERT INTO Fullzip (zip, SIC) VALUES ('10001', 'XNY')", "XNY", 4},
    };
    ASSERT_EQ(FindServiceCenter(td, "10001"), "XNY");
    ASSERT_EQ(ServiceDays(td, "10001", "90001"), 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        td.dbTariff->execute(c.sql);
        EXPECT_EQ(FindServiceCenter(td, "10001"), c.sic);
        EXPECT_EQ(ServiceDays(td, "10001", "90001"), c.days);
        EXPECT_EQ(ServiceDays(td, "10001", "90001"), c.days);
    }
}

// The file is read as it stands at each call, however it changed since the last: written over
// in place, replaced by another file, removed, or replaced by something that is no file. Each
// file is dated an hour back, as an installation's files are, so that what was read of it is
// kept between calls.
TEST_F(ServiceCenters, ServiceDaysSeeTheFileAsItStandsAtEachCall) {
    const std::string path = fx.file("data/svc.dat");
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const auto settled = [&](const std::string& p) {
        std::filesystem::last_write_time(p, anHourAgo);
    };
    writeServiceDays();
    settled(path);
    ASSERT_EQ(ServiceDays(td, "10001", "90001"), 4);
    ASSERT_EQ(ServiceDays(td, "10001", "90001"), 4);
    const auto writeDay = [&](char days) {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(524 - 1);
        f.put(days);
    };
    // Written over with its old date put back: its change time still moved.
    writeDay(8);
    settled(path);
    EXPECT_EQ(ServiceDays(td, "10001", "90001"), 8);
    EXPECT_EQ(ServiceDays(td, "10001", "90001"), 8);
    writeDay(7);
    EXPECT_EQ(ServiceDays(td, "10001", "90001"), 7);
    testing::WriteFile(path + ".new", std::string(521 * 521, '\x02'));
    settled(path + ".new");
    std::filesystem::rename(path + ".new", path);
    EXPECT_EQ(ServiceDays(td, "10001", "90001"), 2);
    std::filesystem::remove(path);
    EXPECT_EQ(ErrorNumber([&] { ServiceDays(td, "10001", "90001"); }), kErrFile);
    // There, but no file to read: said so, not "file not found".
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(ErrorNumber([&] { ServiceDays(td, "10001", "90001"); }), kErrDataFileUnusable);
    std::filesystem::remove(path);
    // A file claiming gigabytes (sparse) is not read into memory: its bytes are read where asked.
    writeServiceDays();
    std::filesystem::resize_file(path, std::uintmax_t{64} << 30);
    settled(path);
    EXPECT_EQ(ServiceDays(td, "10001", "90001"), 4);
    EXPECT_EQ(ServiceDays(td, "10001", "90001"), 4);
    std::filesystem::remove(path);
    writeServiceDays();
    EXPECT_EQ(ServiceDays(td, "10001", "90001"), 4);
}

TEST(ServicePredicates, FloridaKeysAndProvinces) {
    struct Keys {
        std::string zip;
        bool keys;
    } keys[] = {{"33040", true},  {"33046", false}, {"33001", true},  {"33070", true},
                {"33050", true},  {"33052", false}, {"33030", false}, {"34040", false},
                {"33140", false}, {"330", false},   {"", false},      {"33040-1234", false}};
    for (const auto& c : keys) EXPECT_EQ(IsFloridaKeysZip(c.zip), c.keys) << c.zip;

    struct Province {
        std::string code;
        bool eastern, western;
    } provinces[] = {{"NB", true, false}, {"NS", true, false}, {"PE", true, false},
                     {"ON", true, false}, {"QC", true, false}, {"SK", false, true},
                     {"MB", false, true}, {"AB", false, true}, {"BC", false, true},
                     {"NT", false, true}, {"YT", false, true}, {"NU", false, false},
                     {"NL", false, false}, {"on", false, false}, {"ON ", false, false},
                     {"", false, false}};
    for (const auto& c : provinces) {
        EXPECT_EQ(IsEasternProvince(c.code), c.eastern) << c.code;
        EXPECT_EQ(IsWesternProvince(c.code), c.western) << c.code;
    }
}

TEST_F(PointsTest, HighCostDeliveryZipsAreThoseListed) {
    addRows("HCDRS235", {{"10001"}, {"96799"}});
    open();
    for (const auto& [zip, listed] : {std::pair{"10001", true}, std::pair{"96799", true},
                                      std::pair{"10002", false}, std::pair{"1000", false},
                                      std::pair{"", false}})
        EXPECT_EQ(IsHighCostDeliveryZip(td, zip), listed) << zip;
}

}  // namespace
}  // namespace quotiva
