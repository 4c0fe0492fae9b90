// The check of the database's pages at start-up runs once the main window is up: a sound
// installation starts and rates as before; a damaged one still shows the window at once, then
// reports the damage (number 3343 and its description) and ends, and the Rate command or a link
// used before the check has finished waits for it and goes no further. A user's settings file
// that cannot be used and a half-updated installation are told before anything opens. The
// window comes up before the check starts, and without a picture plugin.
#include <sqlite3.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "main_window_fixture.h"
#include "pointer_clicks.h"
#include "tariffdata/page_check.h"
#include "tariffdata/settings_store.h"
#include "windows/link_label.h"

namespace quotiva::testing {
namespace {

// Overwrites the root page of table Fullzip with a pattern: the catalogue and every other table
// stay readable, so the database opens, but its pages no longer pass the check.
void DamageFullzip(const std::string& installDir) {
    const std::string file = installDir + "/data/q2002.mdb";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'Fullzip'", -1, &st,
                       nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const long long root = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const long long pageSize = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_GT(root, 1);
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((root - 1) * pageSize);
    const std::string pattern(static_cast<std::size_t>(pageSize), '\x5a');
    f.write(pattern.data(), static_cast<std::streamsize>(pattern.size()));
    ASSERT_TRUE(f.good());
}

bool ReportsDamage(const ScriptedMessageBox& box) {
    for (const auto& c : box.calls)
        if (c.text.rfind(" 3343\n", 0) == 0 &&
            c.text.find("Unrecognized database format") != std::string::npos)
            return true;
    return false;
}

using StartupCheck = MainWindowTest;

TEST_F(StartupCheck, SoundInstallationStartsAndRates) {
    Start();
    EXPECT_TRUE(stdBox.calls.empty());
    EXPECT_TRUE(form->isVisible());
    Points("48170", "60601");
    TypeAndLeave(form->txtWeight[0], "500");
    // Rate takes the check's outcome, waiting for it if it is still running; the note the check
    // posted when it finished is taken after that, and says nothing either.
    PointerClick(form->lblrate);
    Settle();
    EXPECT_EQ(quoteRuns, 1);
    EXPECT_TRUE(stdBox.calls.empty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(StartupCheck, DamagedFileIsReportedOnceTheWindowIsUpAndEndsTheProgram) {
    DamageFullzip(copy.dir());
    Start();  // the window comes up: the pages are not read on its way
    QTRY_VERIFY_WITH_TIMEOUT(ReportsDamage(stdBox), 60000);  // a bound for a busy machine
    EXPECT_EQ(stdBox.calls.size(), 1u);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ctx.td.dbTariff, nullptr);  // unloaded: the data is closed
    EXPECT_EQ(quoteRuns, 0);
}

TEST_F(StartupCheck, RateAndLinksBeforeTheCheckEndsWaitForIt) {
    DamageFullzip(copy.dir());
    ASSERT_TRUE(form->Form_Load());
    form->show();
    // No event has run since the load: whatever the worker has done, its result is not taken.
    // The pointer rests on Rate already; its press and release come before anything queued.
    QLabel* rate = form->lblrate;
    const QPoint middle = rate->rect().center();
    ASSERT_EQ(form->childAt(rate->mapTo(form.get(), middle)), rate);
    QTest::mousePress(rate, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseRelease(rate, Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_EQ(quoteRuns, 0);
    EXPECT_TRUE(ReportsDamage(stdBox));
    EXPECT_FALSE(form->isVisible());
    // Reported once, however often it is asked for again.
    int opened = 0;
    ctx.windows.Batch = [&] { ++opened; };
    form->lblPony_MouseDown(Qt::RightButton,
                            Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // A Rate the user pressed while the check was waited for, taken after the window went:
    // no pointer reaches the hidden window, so its handler stands for that click.
    form->lblrate_Click();
    // The check has ended (Rate waited for it); its note, posted as it ended, is taken here.
    Settle();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(quoteRuns, 0);
    EXPECT_EQ(stdBox.calls.size(), 1u);
}

// Whether the check's worker is one of this process's threads now.
bool CheckThreadRunning() {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name == kPageCheckThreadName) return true;
    }
    return false;
}

// The window is painted before anything of the check runs, so the check takes neither the
// processor nor memory from the window's start (that it runs after, unasked, the damaged-file
// test shows).
TEST_F(StartupCheck, TheCheckWaitsForTheWindowsFirstPainting) {
    // Each of the window's paintings, and whether the check's worker was running at it.
    std::vector<bool> checkRunningAtPainting;
    struct PaintingWatch : QObject {
        std::vector<bool>* seen = nullptr;
        bool eventFilter(QObject*, QEvent* ev) override {
            if (ev->type() == QEvent::Paint) seen->push_back(CheckThreadRunning());
            return false;
        }
    } watch;
    watch.seen = &checkRunningAtPainting;
    form->installEventFilter(&watch);
    Start();
    form->removeEventFilter(&watch);
    ASSERT_FALSE(checkRunningAtPainting.empty());
    EXPECT_FALSE(checkRunningAtPainting.front());
    EXPECT_TRUE(stdBox.calls.empty());
}

// Whether one of the platform's picture plugins is mapped into this process.
bool PicturePluginLoaded() {
    std::ifstream maps("/proc/self/maps");
    const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return text.find("/imageformats/") != std::string::npos;
}

// The window comes up without a picture plugin: the links' hand cursor, the one picture of the
// window that needs one, is read when a link first shows it, and is the installation's hand.
TEST_F(StartupCheck, TheLinksHandCursorIsReadWhenALinkFirstShowsIt) {
    Start();
    EXPECT_FALSE(PicturePluginLoaded());
    MoveMouseOver(form->lblrate);
    EXPECT_EQ(form->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(form->cursor().hotSpot(), QPoint(11, 1));
}

// What the user sees when the program cannot start on what it finds: one message with the
// error's number and a description naming the file, no main window, and the file left as it was.
TEST_F(StartupCheck, AnUnusableSettingsFileOrAHalfUpdatedInstallationIsToldAndNothingOpens) {
    namespace fs = std::filesystem;
    const std::string user = copy.userSettings();
    const std::string marker = copy.dir() + "/.sampledata-swap";
    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* number;
        std::string names;
    } cases[] = {
        {"settings file is a FIFO",
         [&] {
             fs::create_directories(fs::path(user).parent_path());
             ASSERT_EQ(mkfifo(user.c_str(), 0600), 0);
         },
         " 20110\n", "The file '" + user + "' is not a regular file."},
        {"settings file is a folder", [&] { fs::create_directories(user + "/sub"); },
         " 20110\n", "The file '" + user + "' is not a regular file."},
        {"settings file of 1 MB",
         [&] {
             fs::create_directories(fs::path(user).parent_path());
             std::ofstream(user) << "[Fuel%20Surcharge]\nfsc=7.5\n;" << std::string(1 << 20, 'x');
         },
         " 20110\n", "The file '" + user + "' is larger than 65536 bytes."},
        {"update stopped half-way", [&] { std::ofstream(marker) << "complete\n"; }, " 20111\n",
         "The installation in '" + copy.dir() + "' was being updated when the update stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        const auto kind = fs::symlink_status(user).type();
        const auto size = kind == fs::file_type::regular ? fs::file_size(user) : 0;
        stdBox.calls.clear();
        ctx.settings = std::make_unique<SettingsStore>(user, SettingsStore::CarrierFile(copy.dir()));
        form = std::make_unique<Form3>(ctx);
        EXPECT_FALSE(form->Form_Load());
        ASSERT_EQ(stdBox.calls.size(), 1u);
        const std::string& said = stdBox.calls[0].text;
        EXPECT_EQ(said.rfind(c.number, 0), 0u) << said;
        EXPECT_NE(said.find(c.names), std::string::npos) << said;
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(ctx.td.dbTariff, nullptr);
        EXPECT_EQ(fs::symlink_status(user).type(), kind);
        if (kind == fs::file_type::regular) {
            EXPECT_EQ(fs::file_size(user), size);
        }
        fs::remove_all(user);
        fs::remove(marker);
    }
    // Put right, the installation starts.
    stdBox.calls.clear();
    ctx.settings = std::make_unique<SettingsStore>(user, SettingsStore::CarrierFile(copy.dir()));
    form = std::make_unique<Form3>(ctx);
    form->setQuoteRunner([this] { ++quoteRuns; });
    Start();
    EXPECT_TRUE(stdBox.calls.empty());
}

}  // namespace
}  // namespace quotiva::testing
