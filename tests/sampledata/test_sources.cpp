// Source extracts: a damaged one is refused with its file and line, and a refused or failed build
// never touches the installation that is already there.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "builder.h"
#include "rules.h"
#include "sources.h"
#include "synthesis.h"
#include "writer.h"

namespace quotiva::sampledata {
namespace {

namespace fs = std::filesystem;

const std::string kZipHeader = "zip,city,state,latitude,longitude\n";
const std::string kZips = kZipHeader +
                          "10001,New York,NY,40.7506,-73.9972\n"
                          "90210,Beverly Hills,CA,34.0901,-118.4065\n";
const std::string kFsaHeader = "fsa,city,province,latitude,longitude\n";
const std::string kFsas = kFsaHeader +
                          "T2P,Calgary (City Centre / Calgary Tower),AB,51.0472,-114.0802\n"
                          "A0A,Southeastern Avalon Peninsula (Ferryland),NL,47.0073,-52.9589\n";

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// An installation folder holding a previous installation and the program beside it.
fs::path previousInstallation(const fs::path& dir) {
    writeFile(dir / "data" / "q2002.mdb", "previous database");
    writeFile(dir / "grids" / "grid01.dat", "previous grid");
    writeFile(dir / "quotiva", "the program");
    return dir;
}

void expectPreviousInstallationKept(const fs::path& dir) {
    EXPECT_EQ(readFile(dir / "data" / "q2002.mdb"), "previous database");
    EXPECT_EQ(readFile(dir / "grids" / "grid01.dat"), "previous grid");
    EXPECT_EQ(readFile(dir / "quotiva"), "the program");
    EXPECT_FALSE(fs::exists(dir / "HLV199"));
    EXPECT_FALSE(fs::exists(dir / kStagingFolder));
    EXPECT_FALSE(fs::exists(dir / "data" / "hmgrd.dat"));
}

TEST(SourceExtracts, DamagedExtractsAreRefusedNamingFileAndLine) {
    struct Case {
        const char* what;
        std::string zips, fsas;
        std::string message;  // after the source folder
    } cases[] = {
        {"a missing column", "zip,city,latitude,longitude\n10001,New York,40.75,-73.99\n", kFsas,
         "us_zipcodes.csv:1: missing column 'state'"},
        {"a short row", kZipHeader + "10001,New York,NY,40.7506\n", kFsas,
         "us_zipcodes.csv:2: 4 fields, the header has 5"},
        {"a duplicate ZIP", kZips + "10001,New York,NY,40.7506,-73.9972\n", kFsas,
         "us_zipcodes.csv:4: duplicate ZIP 10001 (first on line 2)"},
        {"an unknown state", kZips + "20001,Washington,XY,38.9,-77.0\n", kFsas,
         "us_zipcodes.csv:4: unknown state 'XY'"},
        {"a province among the states", kZips + "20001,Toronto,ON,43.6,-79.3\n", kFsas,
         "us_zipcodes.csv:4: unknown state 'ON'"},
        {"a ZIP that lost its leading zero", kZipHeader + "1001,Agawam,MA,42.06,-72.61\n", kFsas,
         "us_zipcodes.csv:2: ZIP '1001' is not five digits"},
        {"a latitude that is not a number", kZipHeader + "10001,New York,NY,north,-73.99\n", kFsas,
         "us_zipcodes.csv:2: latitude 'north' is not a number"},
        {"a point outside the country", kZipHeader + "10001,New York,NY,40.75,73.99\n", kFsas,
         "us_zipcodes.csv:2: longitude 73.99 is outside the country"},
        {"an FSA file without provinces", kZips, "fsa,city,latitude,longitude\nT2P,Calgary,51.0,-114.0\n",
         "ca_fsa.csv:1: missing column 'province'"},
        {"an unknown province", kZips, kFsas + "X0E,Yellowknife,NW,62.4,-114.4\n",
         "ca_fsa.csv:4: unknown province 'NW'"},
        {"an FSA in another province's letters", kZips, kFsaHeader + "T2P,Calgary,BC,51.0,-114.0\n",
         "ca_fsa.csv:2: FSA T2P does not belong to province BC"},
        {"a duplicate FSA", kZips, kFsas + "T2P,Calgary,AB,51.0,-114.0\n",
         "ca_fsa.csv:4: duplicate FSA T2P (first on line 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        const fs::path src = fs::path(tmp.path().toStdString()) / "src";
        writeFile(src / kUsZipFile, c.zips);
        writeFile(src / kFsaFile, c.fsas);
        const fs::path inst = previousInstallation(fs::path(tmp.path().toStdString()) / "inst");
        try {
            BuildSampleInstallation(src.string(), inst.string());
            ADD_FAILURE() << "the extract was accepted";
        } catch (const SourceError& e) {
            EXPECT_EQ(std::string(e.what()), (src / c.message).string());
        }
        expectPreviousInstallationKept(inst);
    }
}

TEST(SourceExtracts, AMissingFileIsRefused) {
    QTemporaryDir tmp;
    const fs::path src = fs::path(tmp.path().toStdString());
    writeFile(src / kUsZipFile, kZips);
    try {
        ReadSources(src.string());
        ADD_FAILURE() << "read without ca_fsa.csv";
    } catch (const SourceError& e) {
        EXPECT_EQ(std::string(e.what()), (src / kFsaFile).string() + ": cannot open the file");
    }
}

TEST(SourceExtracts, ReadingKeepsEveryRowInKeyOrder) {
    QTemporaryDir tmp;
    const fs::path src = fs::path(tmp.path().toStdString());
    // Columns in another order and a Windows line end are fine; rows come back in ZIP order.
    writeFile(src / kUsZipFile, "state,zip,latitude,longitude,city\r\nCA,90210,34.09,-118.41,Beverly Hills\r\n"
                                "NY,10001,40.75,-73.99,New York\r\n");
    const auto zips = ReadUsZips((src / kUsZipFile).string());
    ASSERT_EQ(zips.size(), 2u);
    EXPECT_EQ(zips[0].zip, "10001");
    EXPECT_EQ(zips[0].city, "New York");
    EXPECT_EQ(zips[0].state, "NY");
    EXPECT_DOUBLE_EQ(zips[0].at.lon, -73.99);
    EXPECT_EQ(zips[1].city, "Beverly Hills");
}

TEST(SourceExtracts, SourcesTooSmallForTheTariffInstallNothing) {
    // Two ZIPs cannot hold 521 service centers: the build stops before writing.
    QTemporaryDir tmp;
    const fs::path src = fs::path(tmp.path().toStdString()) / "src";
    writeFile(src / kUsZipFile, kZips);
    writeFile(src / kFsaFile, kFsas);
    const fs::path inst = previousInstallation(fs::path(tmp.path().toStdString()) / "inst");
    EXPECT_THROW(BuildSampleInstallation(src.string(), inst.string()), BuildError);
    expectPreviousInstallationKept(inst);
}

TEST(SourceExtracts, AFailureWhileWritingLeavesThePreviousInstallation) {
    // A synthesised installation with a duplicate service name fails at the database's unique
    // index, half way through writing the staging folder.
    Installation in = Synthesize(ReadSources(QUOTIVA_SAMPLE_SOURCES));
    in.accessorials.push_back(in.accessorials.front());
    QTemporaryDir tmp;
    const fs::path inst = previousInstallation(fs::path(tmp.path().toStdString()));
    EXPECT_ANY_THROW(Install(in, inst.string()));
    expectPreviousInstallationKept(inst);
}

// The command the build runs: a source without the Alaska gateway's ZIP synthesises, breaks the
// rule that requires it, and installs nothing; the message names the rule and the row.
TEST(SampleDataCommand, ABrokenRuleStopsTheBuildNamingRuleAndRow) {
    QTemporaryDir tmp;
    const fs::path src = fs::path(tmp.path().toStdString()) / "src";
    std::string zips = readFile(fs::path(QUOTIVA_SAMPLE_SOURCES) / kUsZipFile);
    const auto gateway = zips.find("\n98424,");
    ASSERT_NE(gateway, std::string::npos);
    zips.erase(gateway, zips.find('\n', gateway + 1) - gateway);
    writeFile(src / kUsZipFile, zips);
    writeFile(src / kFsaFile, readFile(fs::path(QUOTIVA_SAMPLE_SOURCES) / kFsaFile));
    const fs::path inst = previousInstallation(fs::path(tmp.path().toStdString()) / "inst");

    // The builder synthesises the whole installation before its rules are checked: a sanitized
    // build on a small, busy machine takes minutes, so the bound only catches a hang.
    constexpr int kBuilderLimitMs = 15 * 60 * 1000;
    QProcess run;
    run.start(QUOTIVA_SAMPLEDATA_EXE, {QString::fromStdString(src.string()), QString::fromStdString(inst.string())});
    ASSERT_TRUE(run.waitForFinished(kBuilderLimitMs));
    EXPECT_EQ(run.exitCode(), 1);
    const std::string err = run.readAllStandardError().toStdString();
    EXPECT_NE(err.find("rule broken: us_cities: required ZIPs: missing 98424\n"), std::string::npos) << err;
    expectPreviousInstallationKept(inst);

    run.start(QUOTIVA_SAMPLEDATA_EXE, {QString::fromStdString(src.string())});
    ASSERT_TRUE(run.waitForFinished(kBuilderLimitMs));
    EXPECT_EQ(run.exitCode(), 2);
    EXPECT_NE(run.readAllStandardError().indexOf("usage:"), -1);
}

TEST(PlaceNames, FsaNamesBecomeTheTownsTheTariffShows) {
    struct Case {
        const char* fsa;
        const char* name;
        const char* town;
    } cases[] = {
        {"T0A", "Eastern Alberta (St. Paul)", "St. Paul"},
        {"G0G", "Côte-Nord/Anticosti (Schefferville)", "Schefferville"},
        {"T2A", "Calgary (Penbrooke Meadows / Marlborough)", "Calgary"},
        {"T1J", "Lethbridge West And Central", "Lethbridge"},
        {"G2J", "Quebec City Inner North", "Quebec City"},
        {"H9P", "Dorval Outskirts", "Dorval"},
        {"P1B", "North Bay Central", "North Bay"},
        {"M4E", "East Toronto (The Beaches)", "Toronto"},
        {"H3H", "Downtown Montreal South & West", "Montreal"},
        {"M2H", "North York (Hillcrest Village)", "North York"},
        {"V0N", "North Island Sunshine Coast", "North Island Sunshine Coast"},
        {"L9L", "Port Perry", "Port Perry"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortPlaceName(c.fsa, c.name), c.town) << c.name;
}

}  // namespace
}  // namespace quotiva::sampledata
