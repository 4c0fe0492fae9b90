// A rebuild of the sample installation killed at any moment of its folder swap leaves either a
// whole installation (the old one or the new, every file in place) or one the program refuses to
// start on with error 20111; run again, it keeps every row the user stored: shipping locations,
// discount rows, accessorial marks, bills. While the program runs on the installation, another
// process reads its database or another build runs, the builder refuses and says which; the
// program started while the builder runs is refused, told that a rebuild is under way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "billoflading/bill_store.h"
#include "builder.h"
#include "folder_swap.h"
#include "pricing/ship_locations.h"
#include "tariffdata/data_error.h"
#include "tariffdata/installation_update.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_transaction.h"
#include "tariffdata/tariff_data.h"
#include "writer.h"

extern char** environ;

namespace quotiva::sampledata {
namespace {

namespace fs = std::filesystem;

// Every file of an installation's folders (and its top-level files) with a digest of its bytes;
// the database only by its presence, as it holds the user's rows (compared by UserRows).
using Listing = std::map<std::string, std::size_t>;
Listing ListFiles(const fs::path& root) {
    Listing out;
    auto add = [&](const fs::path& p) {
        const std::string rel = fs::relative(p, root).string();
        if (rel == "data/q2002.mdb") {
            out[rel] = 0;
            return;
        }
        std::ifstream f(p, std::ios::binary);
        std::ostringstream bytes;
        bytes << f.rdbuf();
        out[rel] = std::hash<std::string>{}(bytes.str());
    };
    for (const char* folder : kInstallationFolders)
        if (fs::is_directory(root / folder))
            for (const auto& e : fs::recursive_directory_iterator(root / folder))
                if (e.is_regular_file()) add(e.path());
    for (const char* file : kInstallationFiles)
        if (fs::is_regular_file(root / file)) add(root / file);
    return out;
}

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
int RunBuilder(const std::string& dir, int killBefore, QProcess::ExitStatus& how,
               std::string* errors = nullptr) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (killBefore > 0)
        env.insert("QUOTIVA_SAMPLEDATA_KILL_BEFORE_RENAME", QString::number(killBefore));
    run.setProcessEnvironment(env);
    run.start(QUOTIVA_SAMPLEDATA_EXE,
              {QString(QUOTIVA_SAMPLE_SOURCES), QString::fromStdString(dir)});
    if (!run.waitForFinished(300000)) return -1;
    how = run.exitStatus();
    if (errors) *errors = run.readAllStandardError().toStdString();
    return run.exitCode();
}

// The builder started with its step hook on a pipe: it says when it comes to each step (held,
// carried, swap, data, done) and, at the steps named in `pauseAt` ("held,swap"), waits there
// until told to go on.
class SteppedBuilder {
public:
  explicit SteppedBuilder(const std::string& dir, const std::string& pauseAt = "") {
      int fds[2], resume[2];
      if (pipe(fds) != 0 || pipe(resume) != 0) return;
      posix_spawn_file_actions_t fa;
      posix_spawn_file_actions_init(&fa);
      // The test's ends first: one may itself be a descriptor the builder's ends are put on.
      posix_spawn_file_actions_addclose(&fa, fds[0]);
      posix_spawn_file_actions_addclose(&fa, resume[1]);
      posix_spawn_file_actions_adddup2(&fa, fds[1], kStepFd);
      posix_spawn_file_actions_adddup2(&fa, resume[0], kResumeFd);
      std::vector<std::string> env;
      for (char** e = environ; *e; ++e) env.emplace_back(*e);
      env.push_back("QUOTIVA_SAMPLEDATA_STEP_FD=" + std::to_string(kStepFd));
      if (!pauseAt.empty()) {
          env.push_back("QUOTIVA_SAMPLEDATA_PAUSE_AT=" + pauseAt);
          env.push_back("QUOTIVA_SAMPLEDATA_RESUME_FD=" + std::to_string(kResumeFd));
      }
      std::vector<char*> envp;
      for (auto& e : env) envp.push_back(e.data());
      envp.push_back(nullptr);
      std::string exe = QUOTIVA_SAMPLEDATA_EXE, src = QUOTIVA_SAMPLE_SOURCES, inst = dir;
      char* argv[] = {exe.data(), src.data(), inst.data(), nullptr};
      if (posix_spawn(&pid_, exe.c_str(), &fa, nullptr, argv, envp.data()) != 0) pid_ = -1;
      posix_spawn_file_actions_destroy(&fa);
      close(fds[1]);
      close(resume[0]);
      in_ = fds[0];
      resume_ = resume[1];
  }
    ~SteppedBuilder() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (in_ >= 0) close(in_);
        if (resume_ >= 0) close(resume_);
    }
    // Lets a builder waiting at a step go on.
    bool Resume() { return write(resume_, "\n", 1) == 1; }
    // Blocks until the builder reports `step`; false when it ended first.
    bool WaitFor(const std::string& step) {
        for (;;) {
            const auto nl = got_.find('\n');
            if (nl != std::string::npos) {
                const std::string line = got_.substr(0, nl);
                got_.erase(0, nl + 1);
                if (line == step) return true;
                continue;
            }
            char buf[64];
            const ssize_t n = read(in_, buf, sizeof buf);
            if (n <= 0) return false;
            got_.append(buf, static_cast<std::size_t>(n));
        }
    }
    void Kill() { ::kill(pid_, SIGKILL); }
    // The builder's end: its exit code, or -signal.
    int Finish() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    static constexpr int kStepFd = 3;
    static constexpr int kResumeFd = 4;
    pid_t pid_ = -1;
    int in_ = -1;
    int resume_ = -1;
    std::string got_;
};

class RebuildKill : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tmp.path().toStdString() + "/inst";
        QProcess::ExitStatus how{};
        ASSERT_EQ(RunBuilder(dir, 0, how), 0);
        complete = ListFiles(dir);
        ASSERT_TRUE(complete.count("graphics/usa_poly.txt") && complete.count("HLV199/shiploc.rtf"));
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
        EXPECT_EQ(ListFiles(dir), complete);
    }
    // What the program makes of the installation a kill left: it starts on it only when every
    // file of a complete installation is in place with the user's rows; otherwise it refuses
    // with error 20111 naming the installation. True when it refused.
    bool WholeOrRefused() {
        TariffData td;
        td.installDir = dir;
        SettingsStore settings(tmp.path().toStdString() + "/user.ini", SettingsStore::CarrierFile(dir));
        try {
            LoadTariffData(td, settings);
        } catch (const DataError& e) {
            EXPECT_EQ(e.number(), kErrUnfinishedUpdate) << e.description();
            EXPECT_NE(e.description().find("'" + dir + "'"), std::string::npos) << e.description();
            return true;
        }
        CloseTariffData(td);
        EXPECT_EQ(ListFiles(dir), complete);
        EXPECT_EQ(UserRows(dir), stored);
        return false;
    }
    QTemporaryDir tmp;
    std::string dir;
    Listing complete;
    std::vector<std::string> stored;
};

// Each build is killed before the next rename of its swap, starting from what the build before
// it left: it first finishes or undoes that one's swap (renames that do not count), then builds,
// carries the rows over and swaps until its own kill. The last one ends normally; a rebuild then
// keeps every row.
TEST_F(RebuildKill, AKillBeforeAnyRenameOfTheSwapLeavesItWholeOrRefusedAndARebuildKeepsTheRows) {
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
        // When the swap begins, the staging folder already holds every file: the map, the
        // guide pages and the rest come in with their folders.
        if (n == 1) {
            EXPECT_EQ(ListFiles(fs::path(dir) / kStagingFolder), complete);
        }
        // Before the marker's rename the old installation is whole; from it until the swap has
        // ended the program refuses; after it the new one is whole, with the user's rows.
        EXPECT_EQ(WholeOrRefused(), n > 1 && n <= kRenames);
    }
    Rebuild();
}

// A kill at a random moment of the swap's renames and clean-up: the builder says through a pipe
// when it comes to the switch (everything staged is on the disk), and the kill comes a random
// pause later, within one and a half times what the renames and clean-up take here (measured
// first). Each next killed build first finishes what the one before left; a last build then
// keeps every row.
TEST_F(RebuildKill, AKillAtARandomMomentOfTheSwapLeavesAWholeInstallationOrOneRefused) {
    using Clock = std::chrono::steady_clock;
    Clock::duration swap{};
    {
        SteppedBuilder run(dir);
        ASSERT_TRUE(run.WaitFor("swap"));
        const auto begun = Clock::now();
        ASSERT_TRUE(run.WaitFor("done"));
        swap = Clock::now() - begun;
        ASSERT_EQ(run.Finish(), 0);
    }
    EXPECT_EQ(UserRows(dir), stored);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<long long> pause(
        0, std::chrono::duration_cast<std::chrono::microseconds>(swap).count() * 3 / 2);
    for (int i = 0; i < 6; ++i) {
        const std::chrono::microseconds wait(pause(rng));
        SCOPED_TRACE("killed " + std::to_string(wait.count()) + " us into the swap");
        {
            SteppedBuilder run(dir);
            ASSERT_TRUE(run.WaitFor("swap"));
            std::this_thread::sleep_for(wait);
            run.Kill();
            run.Finish();
        }
        WholeOrRefused();
    }
    Rebuild();
}

// While another process has the installation, the builder refuses before it builds anything,
// says who has it (the program running on it, another process reading its database, another
// build), and leaves the installation as it was.
TEST_F(RebuildKill, WhileAnotherProcessHasTheInstallationTheBuilderRefusesAndSaysWho) {
    const std::string live = dir + "/data/q2002.mdb";
    struct Case {
        const char* holder;
        std::function<std::function<void()>()> hold;  // takes the installation; returns its release
        std::string said;
        std::string names;
    } cases[] = {
        {"the program",
         [&] {
             auto held = std::make_shared<std::unique_ptr<Database>>(Database::open(live));
             return [held] { held->reset(); };
         },
         "the program is running on this installation", live},
        {"a backup reading the database",
         [&] {
             sqlite3* reader = nullptr;
             EXPECT_EQ(sqlite3_open_v2(live.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr),
                       SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM Bills;", nullptr,
                                    nullptr, nullptr),
                       SQLITE_OK);
             return [reader] { sqlite3_close_v2(reader); };
         },
         "another process is reading the installation's database", live},
        {"another build",
         [&] {
             auto other = std::make_shared<SteppedBuilder>(dir, "held");
             EXPECT_TRUE(other->WaitFor("held"));
             // Killed where it waits: it has built nothing yet.
             return [other] {
                 other->Kill();
                 EXPECT_EQ(other->Finish(), -SIGKILL);
             };
         },
         "another rebuild of this installation is under way", dir},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        const std::function<void()> release = c.hold();
        QProcess::ExitStatus how{};
        std::string errors;
        EXPECT_EQ(RunBuilder(dir, 0, how, &errors), 1);
        EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.names), std::string::npos) << errors;
        EXPECT_NE(errors.find("nothing was changed"), std::string::npos) << errors;
        EXPECT_EQ(errors.find(kStagingFolder), std::string::npos) << errors;
        EXPECT_EQ(errors.find("move that file away"), std::string::npos) << errors;
        for (const char* leftover : {kStagingFolder, kSetAsideFolder, kSwapMarker})
            EXPECT_FALSE(fs::exists(fs::path(dir) / leftover)) << leftover;
        EXPECT_EQ(ListFiles(dir), complete);

        // The hold a build takes first is refused the same way (the program started after it is
        // refused instead: see below).
        try {
            InstallationHold hold(dir);
            ADD_FAILURE() << "held";
        } catch (const BuildError& e) {
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
        release();
    }
    EXPECT_EQ(UserRows(dir), stored);
}

// Every row of the user's own tables and the accessorial marks, in the order stored.
std::vector<std::string> AllUserRows(const std::string& dir) {
    auto db = Database::open(dir + "/data/q2002.mdb");
    std::vector<std::string> out;
    for (const char* table : {"shipzips", "states", "discounts", "faktable", "BL parties",
                              "Commodity", "Bills", "BL Notes", "BLdetail"}) {
        QueryRecordset r = db->query("SELECT * FROM " + QuoteIdentifier(table) + " ORDER BY rowid");
        std::string rows = table;
        for (; !r.eof(); r.moveNext()) {
            rows += "\n";
            for (int i = 0; i < r.fieldCount(); ++i) rows += r.field(i).text() + "|";
        }
        out.push_back(rows);
    }
    out.push_back(db->query("SELECT group_concat(Name, ',') FROM (SELECT Name FROM accessorials "
                            "WHERE apply = 1 ORDER BY Name)")
                      .field(0)
                      .text());
    return out;
}

// What a user stores through the program: a shipping location with its regions' discount and
// FAK rows, two parties, a commodity and a bill of them; named by `tag`.
void StoreAsTheProgramDoes(TariffData& td, const std::string& tag, const std::string& location) {
    std::string code;
    ASSERT_EQ(AddShipLocation(td, location, code), AddShipLocResult::Added);
    BillStore store(*td.dbTariff);
    for (const char* role : {"Shipper", "Consignee"})
        store.SaveParty(
            false, 0,
            {tag + " " + role, "1 Main St", "Holtsville", "00501", "NY", true, true, true});
    store.SaveCommodity(false, 0, {tag + " crates", "10", "100", "92.5", false});
    BillEntry bill;
    bill.number = tag + "-1";
    bill.date = "12/17/2026";
    bill.shipper = tag + " Shipper";
    bill.consignee = tag + " Consignee";
    bill.instructions = "Liftgate";
    bill.lines[0] = {tag + " crates", "3", "300"};
    store.SaveBill(false, 0, bill);
}

// The program started while a build runs, at each step from the build's check for a running
// program to the end of its swap: refused with 3045 saying that a rebuild of the installation is
// under way (not that another copy runs, nor that an update stopped half-way, whatever the step
// leaves in its way), before it writes anything. Once the build has ended, every row the user
// stored through the program is in the new installation, and the program starts on it.
TEST_F(RebuildKill, TheProgramStartedDuringABuildIsRefusedAndNoStoredRowIsLost) {
    const std::string userFile = tmp.path().toStdString() + "/user.ini";
    // Starts the program on the installation and stores rows as the user does; the error that
    // refused it, 0 when it started, and what it said.
    std::string said;
    auto startAndStore = [&](const std::string& tag, const std::string& location) {
        TariffData td;
        td.installDir = dir;
        SettingsStore settings(userFile, SettingsStore::CarrierFile(dir));
        int refused = 0;
        said.clear();
        try {
            LoadTariffData(td, settings);
            StoreAsTheProgramDoes(td, tag, location);
        } catch (const DataError& e) {
            refused = e.number();
            said = e.description();
        }
        CloseTariffData(td);
        return refused;
    };
    ASSERT_EQ(startAndStore("Before", "432"), 0);
    const std::vector<std::string> before = AllUserRows(dir);
    ASSERT_NE(before[6].find("Before-1"), std::string::npos);

    SteppedBuilder run(dir, "held,carried,swap,data,done");
    for (const char* step : {"held", "carried", "swap", "data", "done"}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(run.WaitFor(step));
        EXPECT_EQ(startAndStore(step, "601"), kErrInUse);
        EXPECT_EQ(said.rfind("A rebuild of the installation in '" + dir + "' is under way", 0), 0u)
            << said;
        ASSERT_TRUE(run.Resume());
    }
    ASSERT_EQ(run.Finish(), 0);

    EXPECT_EQ(AllUserRows(dir), before);
    EXPECT_EQ(ListFiles(dir), complete);
    EXPECT_EQ(startAndStore("After", "601"), 0);
    const std::vector<std::string> after = AllUserRows(dir);
    EXPECT_NE(after[6].find("Before-1"), std::string::npos);
    EXPECT_NE(after[6].find("After-1"), std::string::npos);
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
