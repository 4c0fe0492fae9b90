// Building twice from the same sources gives byte-identical installations, and a rebuild replaces
// the builder's folders while leaving everything else in the installation folder alone.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "builder.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/table_database.h"
#include "writer.h"

namespace quotiva::sampledata {
namespace {

namespace fs = std::filesystem;

// Builds sample installations into temporary folders and checks what ends up on disk. readFile and
// installedFiles turn an installation into a map from relative path to raw bytes, which the
// Determinism tests compare between two builds and across a rebuild. The Rebuild tests work
// through the database instead: they change rows as a user would, build again into the same folder
// and read the rows back with column. The last test damages the database first and expects the
// build to throw and leave the file as it was.
std::string readFile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Every file of the builder's folders: relative path -> content.
std::map<std::string, std::string> installedFiles(const fs::path& root) {
    // The keys are relative to root, so the maps of two different temporary folders can be
    // compared.
    std::map<std::string, std::string> files;
    for (const char* folder : kInstallationFolders)
        for (const auto& e : fs::recursive_directory_iterator(root / folder))
            if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = readFile(e.path());
    // These files are added by name because the walk above covers only the folders.
    for (const char* file : kInstallationFiles) files[file] = readFile(root / file);
    return files;
}

TEST(Determinism, TwoBuildsAreByteIdentical) {
    // The two folders have different paths, so an absolute path written into any file would show
    // up as a difference.
    QTemporaryDir a, b;
    BuildSampleInstallation(QUOTIVA_SAMPLE_SOURCES, a.path().toStdString());
    BuildSampleInstallation(QUOTIVA_SAMPLE_SOURCES, b.path().toStdString());
    const auto first = installedFiles(a.path().toStdString());
    const auto second = installedFiles(b.path().toStdString());
    // Two empty maps would compare equal, so a minimum count is needed before the comparison means
    // anything.
    ASSERT_GT(first.size(), 70u);  // database, lane and service files, grids, pages
    // Together with the lookup of each path below, equal sizes prove that both builds have the
    // same set of files. Without it, an extra file in the second build would go unnoticed.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [path, content] : first) {
        const auto other = second.find(path);
        ASSERT_NE(other, second.end()) << path;
        // EXPECT_TRUE on the comparison keeps the contents of binary files out of the output; only
        // the path is printed.
        EXPECT_TRUE(content == other->second) << path << " differs";
    }
}

TEST(Determinism, ARebuildReplacesOnlyTheBuildersFolders) {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    BuildSampleInstallation(QUOTIVA_SAMPLE_SOURCES, root.string());
    const auto built = installedFiles(root);
    // The program beside the data, and a stale file left in the data folder.
    std::ofstream(root / "quotiva") << "the program";
    // Each temporary stream closes at the end of its statement, so the text is on disk before the
    // rebuild starts.
    std::ofstream(root / "data" / "stale.dat") << "old";
    // Damages a file the builder owns; the comparison with built below passes only if its content
    // is restored.
    std::ofstream(root / "data" / "svc.dat", std::ios::trunc) << "damaged";

    BuildSampleInstallation(QUOTIVA_SAMPLE_SOURCES, root.string());
    EXPECT_TRUE(installedFiles(root) == built);
    EXPECT_FALSE(fs::exists(root / "data" / "stale.dat"));
    EXPECT_EQ(readFile(root / "quotiva"), "the program");
    // Only the top level is listed. Anything but the program and the builder's own folders and
    // files fails, a leftover staging folder included.
    for (const auto& e : fs::directory_iterator(root)) {
        const std::string name = e.path().filename().string();
        bool builders = name == "quotiva";
        for (const char* f : kInstallationFolders) builders = builders || name == f;
        for (const char* f : kInstallationFiles) builders = builders || name == f;
        EXPECT_TRUE(builders) << name << " left behind";
    }
}

}  // namespace
}  // namespace quotiva::sampledata

namespace quotiva::sampledata {
namespace {

namespace fs = std::filesystem;

// Returns the first field of each row in the order the query yields them, so a query with several
// rows needs an ORDER BY to compare reliably.
std::vector<std::string> column(Database& db, const std::string& sql) {
    std::vector<std::string> out;
    for (auto q = db.query(sql); !q.eof(); q.moveNext()) out.push_back(q.field(0).text());
    return out;
}

TEST(Rebuild, KeepsWhatTheUserStoredInTheEarlierDatabase) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    const std::string dbPath = root + "/data/q2002.mdb";
    BuildSampleInstallation(QUOTIVA_SAMPLE_SOURCES, root);
    {
        // This handle goes out of scope before the second build, which replaces the folder holding
        // the database.
        auto db = Database::open(dbPath);
        db->execute("INSERT INTO shipzips (zip) VALUES ('300'), ('T2P')");
        db->execute("INSERT INTO \"BL parties\" (\"Party ID\", Name, role) VALUES (1, 'Acme', 3)");
        // Unlike the inserted rows above, the two updates change rows the builder writes itself,
        // so the rebuild has to carry values over into its fresh rows.
        db->execute("UPDATE discounts SET dmc = '42.5' WHERE zip = 'ALL' AND region = 1");
        db->execute("UPDATE accessorials SET apply = 1 WHERE Name = 'C.O.D.'");
    }
    BuildSampleInstallation(QUOTIVA_SAMPLE_SOURCES, root);
    auto db = Database::open(dbPath);
    EXPECT_EQ(column(*db, "SELECT zip FROM shipzips ORDER BY zip"),
              (std::vector<std::string>{"300", "T2P"}));
    EXPECT_EQ(column(*db, "SELECT Name FROM \"BL parties\""), std::vector<std::string>{"Acme"});
    EXPECT_EQ(column(*db, "SELECT dmc FROM discounts WHERE zip = 'ALL' AND region = 1"),
              std::vector<std::string>{"42.5"});
    EXPECT_EQ(column(*db, "SELECT Name FROM accessorials WHERE apply = 1"),
              std::vector<std::string>{"C.O.D."});
    // Still four rows: the edited row has taken the place of the new one, where adding it would
    // have made five.
    EXPECT_EQ(column(*db, "SELECT count(*) FROM discounts"), std::vector<std::string>{"4"});
}

TEST(Rebuild, AnUnreadableEarlierDatabaseStopsTheBuildAndStaysInPlace) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    BuildSampleInstallation(QUOTIVA_SAMPLE_SOURCES, root);
    const std::string damaged(8192, '\x55');
    std::ofstream(root + "/data/q2002.mdb", std::ios::binary | std::ios::trunc) << damaged;
    // Only a BuildError passes; an exception of another type from the database layer would fail
    // the test.
    EXPECT_THROW(BuildSampleInstallation(QUOTIVA_SAMPLE_SOURCES, root), BuildError);
    EXPECT_EQ(readFile(root + "/data/q2002.mdb"), damaged);
    // The staging folder must be gone even though the build ended in an exception.
    EXPECT_FALSE(fs::exists(fs::path(root) / kStagingFolder));
}

}  // namespace
}  // namespace quotiva::sampledata
