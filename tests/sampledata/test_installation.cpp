// The generated sample installation, opened with the program's own start-up code and read back
// through its recordsets, lane files, grid files, service-days file and settings.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

#include "common/numeric.h"
#include "installation.h"
#include "rules.h"
#include "synthesis.h"
#include "tariffdata/data_error.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva::sampledata {
namespace {

// Whether a text has the form of a pattern in which '9' stands for any digit ("99.99").
bool shaped(const std::string& text, const std::string& pattern) {
    // With equal lengths, one index serves both texts below. It also makes the width part of the
    // form: 9.99 does not match 99.99.
    if (text.size() != pattern.size()) return false;
    // isdigit needs a value in the range of unsigned char, hence the cast. Pattern characters
    // other than '9' must match exactly.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i]) return false;
    return true;
}

class SampleInstallation : public ::testing::Test {
protected:
    // Runs once for the whole suite, so all tests share one loaded TariffData and its recordsets.
    // A test therefore has to position a recordset itself before reading from it. A DataError from
    // the load is kept as text in startError instead of escaping, and SetUp reports it.
    static void SetUpTestSuite() {
        userDir = new QTemporaryDir;
        // The user file lies in a new temporary folder, so no settings from an earlier run reach
        // the tests.
        settings = new SettingsStore(userDir->filePath("user.ini").toStdString(),
                                     SettingsStore::CarrierFile(QUOTIVA_SAMPLE_INSTALL));
        td = new TariffData;
        td->installDir = QUOTIVA_SAMPLE_INSTALL;
        try {
            LoadTariffData(*td, *settings);
        } catch (const DataError& e) {
            startError = new std::string(std::to_string(e.number()) + " " + e.description());
        }
    }
    static void TearDownTestSuite() {
        // The tariff data is closed before it is deleted. userDir goes after settings because its
        // destructor removes the folder of the user file. Deleting startError does nothing when it
        // is still null.
        CloseTariffData(*td);
        delete td;
        delete settings;
        delete userDir;
        delete startError;
    }
    // A fatal failure here makes the test framework skip the test body, so no test runs on
    // half-loaded data. The text is dereferenced only when the pointer is not null.
    void SetUp() override { ASSERT_EQ(startError, nullptr) << *startError; }

    static std::string text(Recordset& rs, const std::string& field) { return rs.field(field).text(); }
    // Leaves rs on the row it found. The marker tells a missing row from an empty field, and its
    // first character matches none of the center letters that callers compare.
    static std::string seekText(Recordset& rs, const Value& key, const std::string& field) {
        rs.seek(key);
        return rs.noMatch() ? std::string("<no row>") : rs.field(field).text();
    }
    // Gives 0 for an unknown key, so callers can test for a subscript above 0.
    static int subscriptOf(const std::string& key) {
        td->recordsets->rsZiplist->seek(Value(key));
        return td->recordsets->rsZiplist->noMatch()
                   ? 0
                   : static_cast<int>(td->recordsets->rsZiplist->field("subscript").integer());
    }
    // Takes two seeks: the ZIP leads to its SIC in rsFullzip, and the SIC to the center's
    // subscript in rsSvcctrs. It gives 0 if either seek finds nothing.
    static int centerOf(const std::string& zip) {
        td->recordsets->rsFullzip->seek(Value(zip));
        if (td->recordsets->rsFullzip->noMatch()) return 0;
        td->recordsets->rsSvcctrs->seek(td->recordsets->rsFullzip->field("SIC"));
        return td->recordsets->rsSvcctrs->noMatch()
                   ? 0
                   : static_cast<int>(td->recordsets->rsSvcctrs->field("subscript").integer());
    }
    // An unknown center gives -1, and a read past the end of the file gives EOF, which is negative
    // as well. Either one fails the callers' lower bounds.
    static int transitDays(const std::string& from, const std::string& to) {
        const int a = centerOf(from), b = centerOf(to);
        if (a == 0 || b == 0) return -1;
        std::ifstream f(td->path("data/svc.dat"), std::ios::binary);
        // The file is a square table with one byte per pair of centers, row by origin, and
        // subscripts count from 1. From center 2 to center 3 the offset is kServiceCenters + 2.
        f.seekg((a - 1) * kServiceCenters + b - 1);
        return f.get();
    }
    // The lane's grid line as the program reads it: two bytes from the lane files, 44 bytes from
    // the grid file.
    struct Lane {
        int grid = 0, line = 0;
        GridLine rates{};
    };
    // Follows the rating's path: both keys become subscripts, these give one position in the two
    // lane files, and the bytes there name the grid file and the line in it.
    static Lane lane(const std::string& a, const std::string& b) {
        Lane l;
        const std::int64_t p = LanePosition(subscriptOf(a), subscriptOf(b));
        l.grid = td->laneGrid.byteAt(p);
        l.line = td->laneLine.byteAt(p);
        char name[32];
        // Grid numbers below 10 get a leading zero, so grid 7 is read from grids/grid07.dat.
        std::snprintf(name, sizeof name, "grids/grid%02d.dat", l.grid);
        std::ifstream f(td->path(name), std::ios::binary);
        f.seekg((l.line - 1) * 44);
        unsigned char bytes[44] = {};
        f.read(reinterpret_cast<char*>(bytes), 44);
        // A missing file or a short read leaves the rates at zero, which the callers' check of
        // rates[0] catches.
        if (!f) return l;
        // Puts each number together with the lowest byte first, whatever the byte order of the
        // machine: the bytes 16, 39, 0, 0 give 16 + 39 * 256 = 10000. The top byte is made
        // unsigned before the shift because it can reach the sign bit.
        for (int c = 0; c < 11; ++c)
            l.rates[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(
                bytes[4 * c] | bytes[4 * c + 1] << 8 | bytes[4 * c + 2] << 16 | static_cast<std::uint32_t>(bytes[4 * c + 3]) << 24);
        return l;
    }

    // Static because the framework creates a new fixture object for each test, while these must
    // last for the whole suite.
    static QTemporaryDir* userDir;
    static SettingsStore* settings;
    static TariffData* td;
    static std::string* startError;
};

QTemporaryDir* SampleInstallation::userDir = nullptr;
SettingsStore* SampleInstallation::settings = nullptr;
TariffData* SampleInstallation::td = nullptr;
// Stays null when the start-up succeeds, which is the condition SetUp checks.
std::string* SampleInstallation::startError = nullptr;

TEST_F(SampleInstallation, StartUpReadsTheStatesFileAndTheCarriersSettings) {
    ASSERT_EQ(td->StateList.size(), 60u);
    EXPECT_TRUE(td->startupNotices.empty());
    // Two rows for each of the four company codes, each looked up by the full name of the state or
    // province.
    struct Row {
        const char* name;
        const char* abbrev;
        const char* company;
    } rows[] = {{"Pennsylvania", "PA", "HMD"},       {"District of Columbia", "DC", "HMD"},
                {"Georgia", "GA", "HGL"},            {"Minnesota", "MN", "HGL"},
                {"California", "CA", "HPR"},         {"Alaska", "AK", "HPR"},
                {"Prince Edward Island", "PE", "HQN"}, {"British Columbia", "BC", "HQN"}};
    for (const auto& r : rows) {
        ASSERT_EQ(StateAbbrev(*td, r.name), r.abbrev) << r.name;
        const auto row = std::find_if(td->StateList.begin(), td->StateList.end(), [&](const StateRow& s) { return s.name == r.name; });
        ASSERT_NE(row, td->StateList.end()) << r.name;
        EXPECT_EQ(row->company, r.company) << r.name;
    }
    EXPECT_TRUE(shaped(td->EffectiveDate, "99/99/9999")) << td->EffectiveDate;

    const CachedSettings& c = td->settings;
    // The floors are cached as text, so their form is checked first and their value after it.
    for (const std::string* floor : {&c.HmdInterFloor, &c.HmdIntraFloor, &c.HglInterFloor, &c.HglIntraFloor,
                                     &c.HprCalifFloor, &c.HprInterFloor, &c.HprIntraFloor, &c.CanadaUSFloor,
                                     &c.FlaKeysFloor, &c.JointLineFloor}) {
        EXPECT_TRUE(shaped(*floor, "99.99")) << *floor;
        EXPECT_GT(Val(*floor), 0) << *floor;  // not the "00.00" of a missing key
    }
    for (const std::string* pct : {&c.USADefaultDiscount, &c.CanadaUSDiscount, &c.USACanadaDiscount, &c.CanadaDefaultDiscount}) {
        EXPECT_TRUE(shaped(*pct, "99.9")) << *pct;
        EXPECT_GT(Val(*pct), 0) << *pct;
    }
    // The factor has to be a fraction; a percentage such as 5 would fail the upper bound.
    EXPECT_GT(c.GuaranteeFactor, 0.0f);
    EXPECT_LT(c.GuaranteeFactor, 1.0f);
    // Reads the same floor from the store directly. The empty default cannot equal the cached
    // text, which was found above to have five characters.
    EXPECT_EQ(settings->GetSetting("FLOORS", "HmdInter", ""), c.HmdInterFloor);

    // The offshore prices, read as the rating reads them: sections in any letter case, "\" nesting.
    const std::pair<const char*, const char*> offshore[] = {
        {"HI\\ocean", "L400"},        {"HI\\Ocean", "min"},          {"HI\\Wharfage", "CFT"},
        {"HI\\wharfage", "MilitaryBase"}, {"HI\\WillCall\\z13", "minchg"}, {"HI\\WillCall\\z1216", "CFT"},
        {"PR", "bunker surcharge"},  {"PR", "floor"},              {"AK", "FSC"},
        {"AK", "Discount"},          {"Default class", "density"},  {"Version", "currver"}};
    for (const auto& [section, key] : offshore) {
        // An absent key comes back as "missing" and fails the first check; the second also
        // requires a number above zero.
        const std::string v = settings->GetSetting(section, key, "missing");
        EXPECT_NE(v, "missing") << section << "/" << key;
        EXPECT_GT(Val(v), 0) << section << "/" << key;
    }
}

TEST_F(SampleInstallation, ZipsAndPostalCodesAreFoundInTheirTables) {
    Recordset& us = *td->recordsets->rsUsCities;
    us.seek(Value("10001"));
    // The fields below are read from the current row, so the test cannot go on without a match.
    ASSERT_FALSE(us.noMatch());
    EXPECT_EQ(text(us, "City"), "New York");
    EXPECT_EQ(text(us, "State"), "NY");
    // New York is served by a north-eastern ("X") center, as its company HMD says.
    EXPECT_EQ(seekText(*td->recordsets->rsFullzip, Value("10001"), "SIC").substr(0, 1), "X");
    EXPECT_EQ(seekText(*td->recordsets->rsFullzip, Value("73301"), "SIC").substr(0, 1), "S");
    // The ZIP left without a service center is still a place.
    EXPECT_EQ(seekText(us, Value(kZipWithoutCenter), "State"), "NY");
    EXPECT_EQ(seekText(*td->recordsets->rsFullzip, Value(kZipWithoutCenter), "SIC"), "<no row>");

    // A Calgary code: its 4-character key, its base zone, and the base city the rate sheet lists.
    EXPECT_EQ(seekText(*td->recordsets->rsCanCities, Value("T2P1"), "City"), "Calgary");
    EXPECT_EQ(seekText(*td->recordsets->rsCanCities, Value("T2P1"), "Province"), "AB");
    // The first three characters lead to a base zone, and that zone is used twice below: as a key
    // to the base city and as a key to the lane subscript.
    const std::string zone = seekText(*td->recordsets->rsCan3, Value("T2P"), "basezone");
    // The seek below looks the zone up through the current index, so the index has to be chosen
    // first. The choice stays on the shared recordset after this test.
    td->recordsets->rsBasezone00->setIndex("bypostcode");
    EXPECT_EQ(seekText(*td->recordsets->rsBasezone00, Value(zone), "City"), "Calgary");
    EXPECT_GT(subscriptOf(zone), 0);

    // A rural code of St. Paul's district: whole in can_rural, and its first five characters
    // name its service center.
    QueryRecordset rural = td->dbTariff->query("SELECT zip FROM can_rural WHERE zip LIKE 'T0A%' ORDER BY zip");
    // At least one T0A code must exist before the first row is read; the ORDER BY makes that row
    // the same one on each run.
    ASSERT_FALSE(rural.eof());
    const std::string code = rural.field(0).text();
    EXPECT_EQ(seekText(*td->recordsets->rsCanRural, Value(code), "City"), "St. Paul");
    EXPECT_EQ(seekText(*td->recordsets->rsCanRural, Value(code), "Province"), "AB");
    EXPECT_EQ(seekText(*td->recordsets->rsFullzip, Value(code.substr(0, 5)), "SIC").substr(0, 1),
              "C");
}

TEST_F(SampleInstallation, LanesReadTheirGridLines) {
    const Lane coast = lane("100", "902");  // New York to Beverly Hills: joint line, cross-country
    const Lane near = lane("100", "191");   // New York to Philadelphia: within HMD
    for (const Lane* l : {&coast, &near}) {
        // An upper bound below 99 keeps out the no-service grid, for which there would be no rates
        // to compare.
        ASSERT_GE(l->grid, 1);
        ASSERT_LT(l->grid, 99);
        ASSERT_GE(l->line, 1);
        EXPECT_GT(l->rates[0], 0);
        // From column 1 to column 10 the rates must fall strictly, so two equal neighbours fail as
        // well. Column 0 is left out and only has to be positive.
        for (std::size_t c = 2; c <= 10; ++c) EXPECT_LT(l->rates[c], l->rates[c - 1]) << "column " << c;
        EXPECT_LT(l->rates[4], 32000);
    }
    EXPECT_NE(coast.grid, near.grid);
    // Although the lanes lie in different grid files, the long one must sit more than 100 lines
    // further down, and it must cost more in each column from 1 to 10.
    EXPECT_GT(coast.line, near.line + 100);
    for (std::size_t c = 1; c <= 10; ++c) EXPECT_GT(coast.rates[c], near.rates[c]) << "column " << c;
    // The lane to the Alaska gateway is served; a lane to Alaska itself, or to an unused
    // subscript, is 99/99.
    EXPECT_NE(lane("100", "984").grid, kNoServiceGrid);
    // The bytes of unserved lanes are read directly, since lane would go on to look for a grid
    // line.
    const std::int64_t alaska = LanePosition(subscriptOf("100"), subscriptOf("995"));
    EXPECT_EQ(td->laneGrid.byteAt(alaska), kNoServiceGrid);
    EXPECT_EQ(td->laneLine.byteAt(alaska), kNoServiceLine);
    EXPECT_EQ(td->laneGrid.byteAt(LanePosition(subscriptOf("100"), kLanePoints)), kNoServiceGrid);
}

TEST_F(SampleInstallation, TransitDaysGrowWithDistanceAndOverTheOcean) {
    // A shipment within one center counts as one day, not zero.
    EXPECT_EQ(transitDays("10001", "10001"), 1);
    const int nearby = transitDays("10001", "19104");
    const int coast = transitDays("10001", "90210");
    EXPECT_GE(nearby, 1);
    // With one day for the nearby lane, the coast lane has to take from 4 to 7 days; the upper
    // bound follows below.
    EXPECT_GE(coast, nearby + 3);
    EXPECT_LE(coast, 7);
    // The two directions are separate bytes in the service-days file, so their equality has to be
    // checked.
    EXPECT_EQ(transitDays("90210", "10001"), coast);
    EXPECT_GE(transitDays("10001", "96813"), 9);  // Honolulu
    EXPECT_GE(transitDays("99501", "98424"), 9);  // Anchorage to its gateway
}

TEST_F(SampleInstallation, TheDefaultProgramHasItsFourRowsInboundFirst) {
    // Both tables are keyed by zip, region and IBOB, so one loop checks them; only the remaining
    // fields differ.
    for (Recordset* rs : {td->recordsets->rsDiscounts.get(), td->recordsets->rsFaktable.get()}) {
        SCOPED_TRACE(rs->name());
        std::vector<std::pair<int, int>> rows;  // region, IBOB in walking order
        // The seek stops at the first ALL row, and moveNext then follows the index until the zip
        // changes. The end is tested before the zip is read, because past the last row there is no
        // field to read.
        for (rs->seek(Value("ALL")); !rs->noMatch() && !rs->eof() && text(*rs, "zip") == "ALL"; rs->moveNext()) {
            rows.push_back({static_cast<int>(rs->field("region").integer()), static_cast<int>(rs->field("IBOB").integer())});
            if (rs == td->recordsets->rsDiscounts.get()) {
                EXPECT_TRUE(shaped(text(*rs, "Floor"), "99.99"));
                for (int f = 4; f <= 14; ++f) EXPECT_TRUE(shaped(rs->field(f).text(), "99.9"));
            } else {
                EXPECT_EQ(text(*rs, "profil"), "000102030405060708091011121314151617");
            }
        }
        using Keys = std::set<std::pair<int, int>>;
        // Region 4 is the only one with both IBOB values; the others have just 0.
        const Keys want = {{1, 0}, {4, 0}, {4, 1}, {254, 0}};
        EXPECT_EQ(Keys(rows.begin(), rows.end()), want);
        // The set above hides duplicates, so the count is what shows that no key occurs twice.
        ASSERT_EQ(rows.size(), 4u);
        const auto in = std::find(rows.begin(), rows.end(), std::pair{4, 1});
        const auto out = std::find(rows.begin(), rows.end(), std::pair{4, 0});
        // The row with IBOB 1 must be met first: a reader that stops at the first region 4 row
        // then gets that one.
        EXPECT_LT(in, out);
    }
}

TEST_F(SampleInstallation, TheRulesIndexListsItsSubjectsWhereTheQuickReferenceExpects) {
    // Collected in the recordset's walking order, so an index into items is the position that the
    // quick reference links use.
    std::vector<std::string> items;
    for (td->recordsets->rsTariff->moveFirst(); !td->recordsets->rsTariff->eof();
         td->recordsets->rsTariff->moveNext())
        items.push_back(text(*td->recordsets->rsTariff, "Item"));
    // Ends the test on a wrong count, because the links below index into the list without a check
    // of their own.
    ASSERT_EQ(items.size(), 61u);
    for (const auto& link : QuickReferenceLinks())
        EXPECT_EQ(items[static_cast<std::size_t>(link.position)], link.item) << "position " << link.position;
    // Each item needs its own page. A missing file reads as an empty text and fails the search,
    // and the colon keeps Item 10 from matching Item 100.
    for (const auto& item : items) {
        std::ifstream page(td->path("HLV199/" + item + ".htm"));
        std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
        EXPECT_NE(html.find("Item " + item + ":"), std::string::npos) << item;
    }
}

TEST_F(SampleInstallation, AccessorialsAndEmptyTables) {
    // Counted over the whole walk, so the checks after the loop catch a missing entry as well as a
    // duplicate.
    int halvard = 0, sf = 0, cod = 0;
    Recordset& a = *td->recordsets->rsAccessorialsView;
    for (a.moveFirst(); !a.eof(); a.moveNext()) {
        const std::string name = text(a, "Name");
        EXPECT_FALSE(a.field("apply").yes()) << name;
        EXPECT_FALSE(a.field("temp on").yes()) << name;
        // The comparison adds 1 when the first seven characters match, so longer names that begin
        // this way count too.
        halvard += name.compare(0, 7, "Halvard") == 0;
        if (name == "SF") {
            ++sf;
            EXPECT_GT(a.field("maximum").number(), 0);
        }
        if (name == "C.O.D.") {
            ++cod;
            EXPECT_LT(a.field("per cwt").number(), 0.1);  // per dollar of the C.O.D. amount
        }
    }
    EXPECT_EQ(halvard, 1);
    EXPECT_EQ(sf, 1);
    EXPECT_EQ(cod, 1);
    // These tables must exist and open, but hold no rows in a new installation.
    for (Recordset* rs : {td->recordsets->rsShipzips.get(), td->recordsets->rsStates.get(),
                          td->recordsets->rsBills.get(), td->recordsets->rsBLParties.get(),
                          td->recordsets->rsCommodity.get(), td->recordsets->rsBLNotes.get(),
                          td->recordsets->rsBLdetail.get()})
        EXPECT_EQ(rs->recordCount(), 0) << rs->name();
    for (const char* work : {"ponyout", "canada rate sheet"}) EXPECT_EQ(OpenWorkTable(*td, work).recordCount(), 0) << work;
}

TEST_F(SampleInstallation, OffshoreZonesHaveTheirRates) {
    // Reads the single field of a count query; td is a static member, so the lambda needs no
    // capture.
    auto count = [](const std::string& sql) { return td->dbTariff->query(sql).field(0).integer(); };
    EXPECT_GT(count("SELECT count(*) FROM \"AK Zones\" WHERE zone = 99"), 0);
    EXPECT_GT(count("SELECT count(*) FROM \"AK Zones\" WHERE zone > 100"), 0);
    // Zone 100 itself must not occur; the zones in use are 99 or lower, or above 100, with rows
    // required for 99 and for the upper range.
    EXPECT_EQ(count("SELECT count(*) FROM \"AK Zones\" WHERE zone = 100"), 0);
    // The beyond rating seeks "z" & zone & "c" & the class as the class list spells it.
    td->recordsets->rsAKRates->seek(Value("z3c77.5"));
    ASSERT_FALSE(td->recordsets->rsAKRates->noMatch());
    // Compares each field with the one before it, so fields 3 to 8 must fall strictly.
    for (int f = 4; f <= 8; ++f)
        EXPECT_LT(td->recordsets->rsAKRates->field(f).number(),
                  td->recordsets->rsAKRates->field(f - 1).number());
    td->recordsets->rsHIZones->seek(Value("96813"));
    ASSERT_FALSE(td->recordsets->rsHIZones->noMatch());
    // The zone found for the ZIP is passed on as the key, so this also shows that both tables
    // spell zones alike.
    td->recordsets->rsHIRates->seek(td->recordsets->rsHIZones->field("zone"));
    EXPECT_FALSE(td->recordsets->rsHIRates->noMatch());
    td->recordsets->rsPRDelvyZones->seek(Value("00901"));
    ASSERT_FALSE(td->recordsets->rsPRDelvyZones->noMatch());
    td->recordsets->rsPRCharges->seek(td->recordsets->rsPRDelvyZones->field("zone"));
    // Min is read from the current row below, so a zone without charges has to stop the test here.
    ASSERT_FALSE(td->recordsets->rsPRCharges->noMatch());
    EXPECT_GT(td->recordsets->rsPRCharges->field("Min").number(), 0);
    // The high-cost surcharge applies to remote ZIPs, never to a gateway.
    td->recordsets->rsHCDRS235->seek(Value("98424"));
    EXPECT_TRUE(td->recordsets->rsHCDRS235->noMatch());
    // Without rows in the table, the missing match above would prove nothing.
    EXPECT_GT(td->recordsets->rsHCDRS235->recordCount(), 0);
}

}  // namespace
}  // namespace quotiva::sampledata
