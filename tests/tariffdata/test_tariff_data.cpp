// Opening and closing the tariff data, and the start-up files.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <stdexcept>

#include "fixture.h"
#include "tariffdata/access_codes.h"
#include "tariffdata/binary_file.h"
#include "tariffdata/data_error.h"
#include "tariffdata/installation_update.h"
#include "tariffdata/page_check.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"
#include "tariffdata/tariff_schema.h"

namespace quotiva {
namespace {

using testing::FixtureInstall;
using testing::WriteFile;

// Every file of a folder with its contents, to show that opening changes nothing.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().string()] = testing::ReadFile(e.path().string());
    return files;
}

void makeFifo(const std::string& path) {
    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}

// Replaces a line of the fixture's carrier settings file.
void carrierValue(const FixtureInstall& fx, const std::string& line, const std::string& with) {
    std::string text = testing::ReadFile(fx.file("data/tq2002.ini"));
    const auto at = text.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    text.replace(at, line.size(), with);
    WriteFile(fx.file("data/tq2002.ini"), text);
}

// Pads the fixture's carrier settings file with a comment to `bytes` bytes.
void padCarrierFile(const FixtureInstall& fx, std::size_t bytes) {
    std::string text = testing::ReadFile(fx.file("data/tq2002.ini"));
    ASSERT_LT(text.size() + 2, bytes);
    text += ";" + std::string(bytes - text.size() - 2, 'x') + "\n";
    WriteFile(fx.file("data/tq2002.ini"), text);
}

struct Opened {
    explicit Opened(const FixtureInstall& fx) : settings(fx.file("user.ini"), fx.file("data/tq2002.ini")) {
        td.installDir = fx.dir();
    }
    TariffData td;
    SettingsStore settings;
};

TEST(TariffDatabase, OpensTheRecordsetsInOrderWithTheirIndexesAndClosesEverything) {
    FixtureInstall fx;
    const auto before = snapshot(fx.dir());
    Opened o(fx);
    LoadTariffData(o.td, o.settings);

    ASSERT_EQ(o.td.dbTariff->recordsetCount(), 29);
    for (int i = 0; i < 29; ++i) {
        const OpenedTable& t = OpeningOrder()[static_cast<std::size_t>(i)];
        Recordset& rs = o.td.dbTariff->recordset(i);
        EXPECT_EQ(rs.name(), t.table) << i;
        EXPECT_EQ(rs.index(), t.index) << t.recordset;
        EXPECT_EQ(o.td.recordsets->recordsetSlot(t.recordset)->get(), &rs) << t.recordset;
    }
    EXPECT_NE(o.td.recordsets->rsAccessorials, o.td.recordsets->rsAccessorialsView);
    EXPECT_TRUE(o.td.laneGrid.isOpen() && o.td.laneLine.isOpen());
    EXPECT_EQ(o.td.EffectiveDate, "01/05/2026");

    Recordset& sheet = OpenWorkTable(o.td, kCanadaRateSheetTable);
    Recordset& pony = OpenWorkTable(o.td, kPonyoutTable);
    EXPECT_EQ(&OpenWorkTable(o.td, kPonyoutTable), &pony);
    EXPECT_EQ(o.td.dbTariff->recordsetCount(), 31);
    auto keepSheet = o.td.recordsets->rsCanadaRateSheet;
    auto keepPony = o.td.recordsets->rsPonyout;
    EXPECT_TRUE(sheet.isOpen() && pony.isOpen());

    CloseTariffData(o.td);
    EXPECT_FALSE(keepSheet->isOpen() || keepPony->isOpen());
    EXPECT_EQ(o.td.dbTariff, nullptr);
    EXPECT_EQ(o.td.recordsets->rsUsCities, nullptr);
    EXPECT_FALSE(o.td.laneGrid.isOpen() || o.td.laneLine.isOpen());
    EXPECT_EQ(snapshot(fx.dir()), before);  // nothing created or changed by opening
}

TEST(TariffDatabase, EachBrokenPieceStopsTheOpeningWithItsError) {
    struct Case {
        const char* what;
        std::function<void(const FixtureInstall&)> breakIt;
        int number;
        const char* names = nullptr;  // what the description must name
    } cases[] = {
        {"no database", [](auto& fx) { std::filesystem::remove(fx.file("data/q2002.mdb")); },
         kErrCannotOpen},
        {"garbage database",
         [](auto& fx) { WriteFile(fx.file("data/q2002.mdb"), std::string(8192, '\x7f')); },
         kErrNotADatabase},
        {"missing table", [](auto& fx) { fx.openDb()->execute("DROP TABLE \"HI Rates\""); },
         kErrNoSuchTable},
        {"missing index", [](auto& fx) { fx.openDb()->execute("DROP INDEX \"us_cities|bycity\""); },
         0},  // bycity is not set at opening; the city pick meets it later
        {"missing opening index",
         [](auto& fx) { fx.openDb()->execute("DROP INDEX \"Fullzip|byzip\""); }, kErrNoSuchIndex},
        {"no lane file", [](auto& fx) { std::filesystem::remove(fx.file("data/hmlns.dat")); },
         kErrFile},
        {"short lane file",
         [](auto& fx) { WriteFile(fx.file("data/hmgrd.dat"), std::string(553877, '\1')); },
         kErrBadFileLength},
        {"no states file", [](auto& fx) { std::filesystem::remove(fx.file("data/states.dat")); },
         kErrFile},
        {"states line without comma",
         [](auto& fx) { WriteFile(fx.file("data/states.dat"), "Alabama,AL.HGL\nAlaska AK.HPR\n"); },
         kErrBadFormat},
        {"no effective date",
         [](auto& fx) { std::filesystem::remove(fx.file("data/effdate.dat")); }, kErrFile},
        {"empty effective date", [](auto& fx) { WriteFile(fx.file("data/effdate.dat"), ""); },
         kErrBadFileLength},
        // Start-up files that are there but no regular file are refused, not read (a FIFO would
        // block), and said to be there: not "file not found".
        {"states file is a FIFO", [](auto& fx) { makeFifo(fx.file("data/states.dat")); },
         kErrDataFileUnusable, "states.dat' is not a regular file"},
        {"effective-date file is a FIFO", [](auto& fx) { makeFifo(fx.file("data/effdate.dat")); },
         kErrDataFileUnusable, "effdate.dat' is not a regular file"},
        {"lane grid file is a FIFO", [](auto& fx) { makeFifo(fx.file("data/hmgrd.dat")); },
         kErrDataFileUnusable, "hmgrd.dat' is not a regular file"},
        {"lane line file is a folder",
         [](auto& fx) {
             std::filesystem::remove(fx.file("data/hmlns.dat"));
             std::filesystem::create_directory(fx.file("data/hmlns.dat"));
         },
         kErrDataFileUnusable, "hmlns.dat' is not a regular file"},
        {"effective-date file is a device",
         [](auto& fx) {
             std::filesystem::remove(fx.file("data/effdate.dat"));
             std::filesystem::create_symlink("/dev/zero", fx.file("data/effdate.dat"));
         },
         kErrDataFileUnusable, "effdate.dat' is not a regular file"},
        {"database is a FIFO", [](auto& fx) { makeFifo(fx.file("data/q2002.mdb")); },
         kErrDataFileUnusable, "q2002.mdb' is not a regular file"},
        {"states file of 100 KB",
         [](auto& fx) {
             std::string lines;
             while (lines.size() < 100000) lines += "Alabama,AL.HGL\n";
             WriteFile(fx.file("data/states.dat"), lines);
         },
         kErrDataFileUnusable, "states.dat' is larger than 65536 bytes"},
        {"carrier settings file is a FIFO", [](auto& fx) { makeFifo(fx.file("data/tq2002.ini")); },
         kErrCarrierSettingsFile, "not a regular file"},
        {"carrier settings file of 8 MB",
         [](auto& fx) {
             // Sparse: a file of that size without writing it.
             const std::string f = fx.file("data/tq2002.ini");
             ASSERT_EQ(truncate(f.c_str(), 8 << 20), 0);
         },
         kErrCarrierSettingsFile, "tq2002.ini' is larger than 65536 bytes"},
        {"carrier settings file of 65537 bytes", [](auto& fx) { padCarrierFile(fx, 65537); },
         kErrCarrierSettingsFile, "tq2002.ini' is larger than 65536 bytes"},
        {"carrier settings file of 65536 bytes", [](auto& fx) { padCarrierFile(fx, 65536); }, 0},
        // The carrier's settings: checked at start-up, never silently 0.
        {"no carrier settings file",
         [](auto& fx) { std::filesystem::remove(fx.file("data/tq2002.ini")); },
         kErrCarrierSettingsFile, "tq2002.ini' is missing"},
        {"garbage carrier settings file",
         [](auto& fx) { WriteFile(fx.file("data/tq2002.ini"), std::string("\x01\xff\0 garbage")); },
         kErrCarrierSettingsFile, "\"hmdinter\" of section \"floors\" is missing"},
        {"a floor missing", [](auto& fx) { carrierValue(fx, "jointline=93.00", ""); },
         kErrCarrierSettingsFile, "\"jointline\""},
        {"floor 1e30", [](auto& fx) { carrierValue(fx, "hmdinter=89.50", "hmdinter=1e30"); },
         kErrImplausibleNumber, "\"hmdinter\" of section \"floors\" holds '1e30'"},
        {"floor -5", [](auto& fx) { carrierValue(fx, "hglintra=77.00", "hglintra=-5"); },
         kErrImplausibleNumber, "\"hglintra\" of section \"floors\" holds '-5'"},
        {"floor abc", [](auto& fx) { carrierValue(fx, "canadaus=96.00", "canadaus=abc"); },
         kErrImplausibleNumber, "\"canadaus\""},
        {"floor inf", [](auto& fx) { carrierValue(fx, "flakeys=98.50", "flakeys=inf"); },
         kErrImplausibleNumber, "\"flakeys\""},
        {"default discount 150",
         [](auto& fx) { carrierValue(fx, "USADefault=55.0", "USADefault=150"); },
         kErrImplausibleNumber, "\"USADefault\" of section \"discounts\""},
        {"offshore price 1e39",
         [](auto& fx) { carrierValue(fx, "[Guarantee]", "[PR]\nCFT=1e39\n[Guarantee]"); },
         kErrImplausibleNumber, "\"CFT\" of section \"PR\""},
        // The user's own settings file: refused, never read (a FIFO would block the start for
        // ever) nor written over.
        {"user settings file is a FIFO", [](auto& fx) { makeFifo(fx.file("user.ini")); },
         kErrUserSettingsFile, "user.ini' is not a regular file"},
        {"user settings file is a folder",
         [](auto& fx) { std::filesystem::create_directories(fx.file("user.ini/x")); },
         kErrUserSettingsFile, "user.ini' is not a regular file"},
        {"user settings file is a device",
         [](auto& fx) { std::filesystem::create_symlink("/dev/zero", fx.file("user.ini")); },
         kErrUserSettingsFile, "user.ini' is not a regular file"},
        {"user settings file links to nothing",
         [](auto& fx) {
             std::filesystem::create_symlink(fx.file("gone.ini"), fx.file("user.ini"));
         },
         kErrUserSettingsFile, "user.ini' is missing or cannot be opened"},
        {"user settings file of 100 KB",
         [](auto& fx) {
             WriteFile(fx.file("user.ini"),
                       "[Fuel%20Surcharge]\nfsc=12.5\n;" + std::string(100000, 'x') + "\n");
         },
         kErrUserSettingsFile, "user.ini' is larger than 65536 bytes"},
        // An update of the installation killed half-way: its marker is still there.
        {"update stopped half-way",
         [](auto& fx) {
             WriteFile(fx.file(".sampledata-swap"), "the staging folder is complete\n");
         },
         kErrUnfinishedUpdate, ".sampledata-swap' is still there"},
        {"update stopped half-way, grids set aside",
         [](auto& fx) {
             WriteFile(fx.file(".sampledata-swap"), "");
             std::filesystem::remove(fx.file("data/hmlns.dat"));
             makeFifo(fx.file("user.ini"));
         },
         kErrUnfinishedUpdate, "was being updated when the update stopped"},
    };
    for (const auto& c : cases) {
        FixtureInstall fx;
        c.breakIt(fx);
        const auto before = snapshot(fx.dir());
        const auto userFileKind = std::filesystem::symlink_status(fx.file("user.ini")).type();
        Opened o(fx);
        std::string description;
        int number = 0;
        try {
            LoadTariffData(o.td, o.settings);
        } catch (const DataError& e) {
            number = e.number();
            description = e.description();
        }
        EXPECT_EQ(number, c.number) << c.what << ": " << description;
        if (number) {
            EXPECT_FALSE(description.empty()) << c.what;
        }
        if (c.names) {
            EXPECT_NE(description.find(c.names), std::string::npos) << description;
        }
        // The effective date is read once the database is open; the caller closes it.
        const bool afterOpening = number == kErrBadFileLength || number == kErrFile ||
                                  (number == kErrDataFileUnusable &&
                                   description.find("effdate.dat") != std::string::npos);
        if (number && !afterOpening) {
            EXPECT_EQ(o.td.dbTariff, nullptr) << c.what;  // closed again after the failure
        }
        CloseTariffData(o.td);
        EXPECT_EQ(snapshot(fx.dir()), before) << c.what;
        EXPECT_EQ(std::filesystem::symlink_status(fx.file("user.ini")).type(), userFileKind)
            << c.what;
    }
}

// The batch window's access codes are checked at start-up: a damaged value is error 20102 naming
// the file and the key, not a window that closes on every code without a word. A code left out
// or empty keeps the window shut and is no error.
TEST(TariffDatabase, DamagedBatchAccessCodesAreRefusedAtStartUp) {
    const std::string good =
        AccessCodeSetting("a long code of the carrier", "0123456789abcdef", 1000);
    const std::string salt = good.substr(12, 32);
    const std::string digest = good.substr(45);
    ASSERT_EQ(good, "sha256:1000:" + salt + ":" + digest);
    auto with = [&](const std::string& iterations, const std::string& s, const std::string& d) {
        return "sha256:" + iterations + ":" + s + ":" + d;
    };
    const struct Case {
        const char* what;
        std::string value;
        const char* says;  // part of the sentence that says what is wrong
    } damaged[] = {
        {"the code in the clear", "2718", "not an access code"},
        {"another scheme", "md5:1000:" + salt + ":" + digest, "not an access code"},
        {"the scheme in capitals", "SHA256:1000:" + salt + ":" + digest, "not an access code"},
        {"a fifth field", good + ":00", "not an access code"},
        {"a field missing", "sha256:1000:" + salt, "not an access code"},
        {"ten million iterations", with("10000000", salt, digest), "iterations \"10000000\""},
        {"one iteration past the bound",
         with(std::to_string(kMaxAccessCodeIterations + 1), salt, digest), "iterations"},
        {"no iterations", with("0", salt, digest), "iterations"},
        {"negative iterations", with("-5", salt, digest), "iterations"},
        {"signed iterations", with("+1000", salt, digest), "iterations"},
        {"iterations with a blank", with(" 1000", salt, digest), "iterations"},
        {"iterations past any integer", with(std::string(40, '9'), salt, digest), "iterations"},
        {"iterations as words", with("many", salt, digest), "iterations"},
        {"salt with trailing non-hex", with("1000", salt + "zz", digest), "salt"},
        {"salt of an odd length", with("1000", salt + "0", digest), "salt"},
        {"salt too short", with("1000", "00112233", digest), "salt"},
        {"salt too long", with("1000", std::string(130, 'a'), digest), "salt"},
        {"no salt", with("1000", "", digest), "salt"},
        {"digest one digit short", with("1000", salt, digest.substr(1)), "digest"},
        {"digest with non-hex", with("1000", salt, digest.substr(2) + "xy"), "digest"},
        {"digest too long", with("1000", salt, digest + "00"), "digest"},
        {"32,767 characters of garbage", std::string(32767, 'x'), "not an access code"},
    };
    for (const std::string key : {"code1", "code2"}) {
        for (const Case& c : damaged) {
            SCOPED_TRACE(key + ": " + c.what);
            FixtureInstall fx;
            carrierValue(fx, "[Guarantee]", "[Batch]\n" + key + "=" + c.value + "\n[Guarantee]");
            Opened o(fx);
            int number = 0;
            std::string description;
            try {
                LoadTariffData(o.td, o.settings);
            } catch (const DataError& e) {
                number = e.number();
                description = e.description();
            }
            EXPECT_EQ(number, kErrCarrierSettingsFile) << description;
            EXPECT_NE(description.find("\"" + key + "\" of section \"Batch\""), std::string::npos)
                << description;
            EXPECT_NE(description.find("tq2002.ini'"), std::string::npos) << description;
            EXPECT_NE(description.find(c.says), std::string::npos) << description;
            EXPECT_LT(description.size(), 600u);  // the value itself is not repeated at length
            EXPECT_FALSE(AccessCodeMatches(c.value, "a long code of the carrier"));
            CloseTariffData(o.td);
        }
    }
    // Accepted: a sound code, an empty one and none.
    for (const std::string& line : {"[Batch]\ncode1=" + good + "\ncode2=" + good + "\n",
                                    std::string("[Batch]\ncode1=\n"), std::string()}) {
        SCOPED_TRACE(line);
        FixtureInstall fx;
        carrierValue(fx, "[Guarantee]", line + "[Guarantee]");
        Opened o(fx);
        EXPECT_NO_THROW(LoadTariffData(o.td, o.settings));
        CloseTariffData(o.td);
    }
}

// An entry is matched only up to the longest code, so one attempt never hashes a huge entry
// (a 32,767-character entry took 13.6 s against ten million iterations). The bounds keep the
// sample's codes and a long code of the carrier.
TEST(AccessCodes, EntriesAndIterationsAreBounded) {
    EXPECT_LE(kAccessCodeIterations, kMaxAccessCodeIterations);
    const std::string longest(kMaxAccessCodeLength, 'k');
    const std::string bound =
        AccessCodeSetting(longest, "0123456789abcdef", kMaxAccessCodeIterations);
    EXPECT_EQ(AccessCodeSettingProblem(bound), "");
    EXPECT_TRUE(AccessCodeMatches(bound, longest));
    EXPECT_FALSE(AccessCodeMatches(bound, longest + "k"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(AccessCodeMatches(bound, std::string(32767, 'k')));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(AccessCodeMatches(bound, ""));
    // Characters, not bytes: a code of the longest length in accented letters is taken whole.
    const std::string accented = [] {
        std::string s;
        for (int i = 0; i < kMaxAccessCodeLength; ++i) s += "é";
        return s;
    }();
    EXPECT_TRUE(AccessCodeMatches(AccessCodeSetting(accented, "0123456789abcdef", 10), accented));
    EXPECT_THROW(NewAccessCodeSetting(longest + "k"), std::invalid_argument);
    EXPECT_THROW(NewAccessCodeSetting(""), std::invalid_argument);
    EXPECT_TRUE(AccessCodeMatches(NewAccessCodeSetting(longest), longest));
}

// The start-up check of the database's pages reads the whole file through a small cache of its
// own: damage on any page is still found, the first page a tree reads, one in the middle, or the
// last page of the file, read long after the cache was full.
TEST(PageCheck, FindsDamageOnAnyPageOfAFileLargerThanItsCache) {
    testing::TempDir tmp;
    const std::string file = tmp.file("pages.db");
    long long pages = 0, root = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // About 1,000 pages of rows, with an index, so the file is many times the cache.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE t(id INTEGER PRIMARY KEY, text TEXT);"
                               "CREATE INDEX bytext ON t(text);"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < 12000) INSERT INTO t SELECT i, printf('%0150d', i) "
                               "FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT (SELECT page_count FROM pragma_page_count), rootpage "
                               "FROM sqlite_master WHERE name = 't'", -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        pages = sqlite3_column_int64(st, 0);
        root = sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    ASSERT_GT(pages, 500);
    EXPECT_TRUE(CheckDatabasePages(file));
    const std::string sound = testing::ReadFile(file);
    const std::size_t pageSize = sound.size() / static_cast<std::size_t>(pages);
    for (const long long page : {root, pages / 2, pages}) {
        SCOPED_TRACE("page " + std::to_string(page));
        testing::WriteFile(file, sound);
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>((page - 1) * static_cast<long long>(pageSize)));
        const std::string pattern(pageSize, '\x5a');
        f.write(pattern.data(), static_cast<std::streamsize>(pattern.size()));
        f.close();
        EXPECT_FALSE(CheckDatabasePages(file));
    }
    testing::WriteFile(file, sound);
    EXPECT_TRUE(CheckDatabasePages(file));
}

// A file held in memory (the lane and grid files) is read whole at its first read, from the file
// that was opened even when another has taken its path since; from then on what happens to the
// file no longer matters. One larger than the bound is read where asked, as it stands.
TEST(BinaryFile, AHeldFileIsReadWholeAtItsFirstReadFromTheFileOpened) {
    testing::TempDir tmp;
    const std::string path = tmp.file("lanes.dat"), same = tmp.file("same.dat");
    const std::string bytes = "\x01\x02\x03\x04\x05\x06";
    for (const std::int64_t bound : {std::int64_t{64}, std::int64_t{4}}) {
        SCOPED_TRACE(bound);
        WriteFile(path, bytes);
        std::filesystem::remove(same);
        std::filesystem::create_hard_link(path, same);  // the opened file, by another name
        BinaryFile file(path);
        file.holdInMemory(bound);
        WriteFile(tmp.file("other.dat"), "\x09\x09\x09\x09\x09\x09");
        std::filesystem::rename(tmp.file("other.dat"), path);
        EXPECT_EQ(file.byteAt(2), 2);
        std::filesystem::resize_file(same, 1);  // the opened file cut short after that read
        if (bound >= 6) {
            EXPECT_EQ(file.byteAt(6), 6);
        } else {
            EXPECT_EQ(testing::ErrorNumber([&] { file.byteAt(6); }), kErrBadFileLength);
        }
        EXPECT_EQ(testing::ErrorNumber([&] { file.byteAt(7); }), kErrBadFileLength);
    }
}

TEST(StatesFile, LinesSplitAtCommaAndPeriodAndExtraLinesAreReported) {
    FixtureInstall fx;
    std::string text = "Quebec,QC.HQN\r\nPuerto,PR\nNew York,NY.HMD.extra\nGuam,GU.\n";
    for (int i = 4; i < 64; ++i) text += "State" + std::to_string(i) + ",S" + std::to_string(i % 10) + ".HGL\n";
    WriteFile(fx.file("data/states.dat"), text);
    Opened o(fx);
    LoadStatesFile(o.td);
    ASSERT_EQ(o.td.StateList.size(), 61u);
    struct Row {
        std::size_t i;
        StateRow want;
    } rows[] = {{0, {"Quebec", "QC", "HQN"}},
                {1, {"Puerto", "PR", "Pue"}},  // no period: the first three characters
                {2, {"New York", "NY", "HMD"}},
                {3, {"Guam", "GU", ""}},
                {60, {"State60", "S0", "HGL"}}};
    for (const auto& r : rows) {
        EXPECT_EQ(o.td.StateList[r.i].name, r.want.name) << r.i;
        EXPECT_EQ(o.td.StateList[r.i].abbrev, r.want.abbrev) << r.i;
        EXPECT_EQ(o.td.StateList[r.i].company, r.want.company) << r.i;
    }
    ASSERT_EQ(o.td.startupNotices.size(), 1u);
    EXPECT_NE(o.td.startupNotices[0].find("64 lines"), std::string::npos);

    EXPECT_EQ(StateAbbrev(o.td, "New York"), "NY");
    EXPECT_EQ(StateAbbrev(o.td, "new york"), "");
    EXPECT_EQ(StateAbbrev(o.td, "State59"), "S9");
    EXPECT_EQ(StateAbbrev(o.td, "State60"), "");  // row 60 is loaded but not looked up
}

TEST(StartupLists, HoldTheFixedClassesAndZipLists) {
    TariffData td;
    LoadClassAndZipLists(td);
    EXPECT_EQ(td.ClassList[5], "77.5");
    EXPECT_EQ(td.ClassList[17], "500");
    EXPECT_EQ(td.Zip3List100[1], "100");
    EXPECT_EQ(td.Zip3List100[20], "119");
    EXPECT_EQ(td.Zip3List200[2], "202");
    EXPECT_EQ(td.MilitaryBaseZips[7], "96859");
}

}  // namespace
}  // namespace quotiva
