// A rebuild of the sample installation killed at any moment of its folder swap, then run again,
// keeps every row the user stored: shipping locations, discount rows, accessorial marks, bills.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "folder_swap.h"
#include "tariffdata/table_access.h"
#include "writer.h"

namespace quotiva::sampledata {
namespace {

namespace fs = std::filesystem;

// What the user stored, read back as one text per table.
std::vector<std::string> UserRows(const std::string& dir) {
    auto db = Database::open(dir + "/data/q2002.mdb");
    std::vector<std::string> out;
    for (const char* sql :
         {"SELECT group_concat(zip, ',') FROM (SELECT zip FROM shipzips ORDER BY zip)",
          "SELECT group_concat(zip || '/' || region || '/' || Floor, ',') FROM discounts "
          "WHERE zip = '999'",
          "SELECT group_concat(Name, ',') FROM (SELECT Name FROM accessorials WHERE apply = 1 "
          "ORDER BY Name)",
          "SELECT group_concat(\"BL number\", ',') FROM Bills"})
        out.push_back(db->query(sql).field(0).text());
    return out;
}

void StoreUserRows(const std::string& dir) {
    auto db = Database::open(dir + "/data/q2002.mdb");
    Transaction t(*db);
    db->execute("INSERT INTO shipzips (zip) VALUES ('999')");
    db->execute("INSERT INTO discounts (zip, region, IBOB, Floor, dmc) VALUES ('999', 2, 0, "
                "'88.00', '50.0')");
    db->execute("UPDATE accessorials SET apply = 1 WHERE Name IN (SELECT Name FROM accessorials "
                "ORDER BY Name LIMIT 2)");
    db->execute("INSERT INTO Bills (\"BL ID\", \"BL number\") VALUES (1, 'B-0001')");
    t.commit();
}

// Runs the builder command on the committed sources; `killBefore` > 0 sets its test hook.
int RunBuilder(const std::string& dir, int killBefore, QProcess::ExitStatus& how) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (killBefore > 0)
        env.insert("QUOTIVA_SAMPLEDATA_KILL_BEFORE_RENAME", QString::number(killBefore));
    run.setProcessEnvironment(env);
    run.start(QUOTIVA_SAMPLEDATA_EXE,
              {QString(QUOTIVA_SAMPLE_SOURCES), QString::fromStdString(dir)});
    if (!run.waitForFinished(300000)) return -1;
    how = run.exitStatus();
    return run.exitCode();
}

class RebuildKill : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tmp.path().toStdString() + "/inst";
        QProcess::ExitStatus how{};
        ASSERT_EQ(RunBuilder(dir, 0, how), 0);
        StoreUserRows(dir);
        stored = UserRows(dir);
        ASSERT_NE(stored[0].find("999"), std::string::npos);
        ASSERT_FALSE(stored[2].empty());
    }
    void Rebuild() {
        QProcess::ExitStatus how{};
        ASSERT_EQ(RunBuilder(dir, 0, how), 0);
        ASSERT_EQ(how, QProcess::NormalExit);
        EXPECT_EQ(UserRows(dir), stored);
        for (const char* f : kInstallationFolders) EXPECT_TRUE(fs::is_directory(fs::path(dir) / f)) << f;
        for (const char* leftover : {kStagingFolder, kSetAsideFolder, kSwapMarker})
            EXPECT_FALSE(fs::exists(fs::path(dir) / leftover)) << leftover;
    }
    QTemporaryDir tmp;
    std::string dir;
    std::vector<std::string> stored;
};

TEST_F(RebuildKill, AKillBeforeAnyRenameOfTheSwapThenARebuildKeepsTheUserRows) {
    // Renames: the marker's, then each folder set aside and put in its place, then each file
    // at the top of the installation put in its place.
    constexpr int kRenames =
        1 + 2 * static_cast<int>(std::size(kInstallationFolders)) + static_cast<int>(std::size(kInstallationFiles));
    for (int n = 1; n <= kRenames + 1; ++n) {
        SCOPED_TRACE("killed before rename " + std::to_string(n));
        QProcess::ExitStatus how{};
        const int code = RunBuilder(dir, n, how);
        if (n <= kRenames)
            ASSERT_EQ(how, QProcess::CrashExit) << "exit code " << code;
        else
            ASSERT_TRUE(how == QProcess::NormalExit && code == 0) << "a swap has " << kRenames
                                                                  << " renames";
        Rebuild();
    }
}

// A builder of the kind before the marker, killed with data/ already set aside: the next build
// puts it back and reads the user's rows from it instead of removing it.
TEST_F(RebuildKill, AFolderSetAsideWithoutAMarkerIsPutBackBeforeTheRebuildReadsIt) {
    const fs::path root(dir);
    fs::create_directories(root / kSetAsideFolder);
    fs::rename(root / "data", root / kSetAsideFolder / "data");
    fs::create_directories(root / kStagingFolder / "grids");  // the half-built next one
    Rebuild();
}

}  // namespace
}  // namespace quotiva::sampledata
