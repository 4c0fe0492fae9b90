// The settings store and what start-up reads from it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSettings>
#include <QSysInfo>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

#include "fixture.h"
#include "killed_child.h"
#include "tariffdata/data_error.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"
#include "turn_holder.h"

namespace quotiva {
namespace {

using testing::TempDir;
using testing::TurnHolder;
using testing::WriteFile;

TEST(Settings, AnEmptyStoreGivesEveryDefault) {
    TempDir tmp;
    SettingsStore st(tmp.file("user.ini"), tmp.file("carrier.ini"));
    TariffData td;
    td.installDir = tmp.path();
    WriteFile(tmp.file("data/effdate.dat"), "03/02/2026\n");
    LoadSettings(td, st);
    for (const std::string* f : {&td.settings.HmdInterFloor, &td.settings.HglIntraFloor,
                                 &td.settings.FlaKeysFloor, &td.settings.JointLineFloor})
        EXPECT_EQ(*f, "00.00");
    for (const std::string* d : {&td.settings.USADefaultDiscount, &td.settings.CanadaUSDiscount,
                                 &td.settings.USACanadaDiscount, &td.settings.CanadaDefaultDiscount})
        EXPECT_EQ(*d, "00.0");
    EXPECT_FLOAT_EQ(td.settings.GuaranteeFactor, 0.2f);
    EXPECT_EQ(td.settings.ExchangeRateText, "1");
    EXPECT_EQ(td.settings.DefaultDensity, "9.9");
    EXPECT_EQ(td.EffectiveDate, "03/02/2026");
    EXPECT_EQ(st.GetSetting("Fuel Surcharge", "fsc", "00.0"), "00.0");
    EXPECT_FALSE(std::filesystem::exists(tmp.file("user.ini")));  // reading writes nothing
}

TEST(Settings, SectionsAndKeysMatchWithoutRegardToCase) {
    TempDir tmp;
    WriteFile(tmp.file("carrier.ini"),
              "[floors]\nHMDinter=12.50\n[Guarantee]\npercentage=0.25 of net\n"
              "[HI]\nFSC=0.12\nWharfage\\CFT=1.75\nwharfage\\MilitaryBase=85\n"
              "WillCall\\z1216\\minchg=40\n");
    WriteFile(tmp.file("user.ini"),
              "[Default%20class]\norigin=30301\n[floors]\nhmdinter=00.01\n"
              "[CDN%20Exchange]\nexchangerate=\"1,385\"\n");
    SettingsStore st(tmp.file("user.ini"), tmp.file("carrier.ini"));
    struct Case {
        const char* section;
        const char* key;
        const char* want;
    } cases[] = {
        {"floors", "hmdinter", "12.50"},  // the carrier's value; the user's copy is ignored
        {"FLOORS", "HmdInter", "12.50"},
        {"HI\\Wharfage", "CFT", "1.75"},
        {"HI\\wharfage", "cft", "1.75"},
        {"HI\\wharfage", "MilitaryBase", "85"},
        {"hi\\WILLCALL\\Z1216", "minchg", "40"},
        {"hi", "fsc", "0.12"},
        {"default class", "ORIGIN", "30301"},
        {"CDN Exchange", "exchangerate", "1,385"},
        {"PR", "docs", "missing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(st.GetSetting(c.section, c.key, "missing"), c.want) << c.section << "/" << c.key;

    TariffData td;
    td.installDir = tmp.path();
    WriteFile(tmp.file("data/effdate.dat"), "x\n");
    LoadSettings(td, st);
    EXPECT_FLOAT_EQ(td.settings.GuaranteeFactor, 0.25f);  // the leading number of the text
}

TEST(Settings, SavedValuesKeepTheirStoredKeyAndSurviveReopening) {
    TempDir tmp;
    WriteFile(tmp.file("user.ini"), "[Fuel%20Surcharge]\nFSC=12.5\n");
    {
        SettingsStore st(tmp.file("user.ini"), tmp.file("carrier.ini"));
        st.SaveSetting("fuel surcharge", "fsc", "14.2");
        st.SaveSetting("Default class", "defclass0", "77.5");
        st.SaveSetting("Bill of Lading", "Discount", "a,b \"quoted\"");
        EXPECT_THROW(st.SaveSetting("floors", "hmdinter", "0"), std::logic_error);
        EXPECT_THROW(st.SaveSetting("HI\\Ocean", "min", "0"), std::logic_error);
    }
    SettingsStore again(tmp.file("user.ini"), tmp.file("carrier.ini"));
    EXPECT_EQ(again.GetSetting("Fuel Surcharge", "FSC", ""), "14.2");
    EXPECT_EQ(again.GetSetting("Default class", "defclass0", ""), "77.5");
    EXPECT_EQ(again.GetSetting("Bill of Lading", "Discount", ""), "a,b \"quoted\"");
    const std::string text = testing::ReadFile(tmp.file("user.ini"));
    EXPECT_EQ(text.find("fsc="), std::string::npos) << text;  // one key, in its stored case
}

// Several settings of one window are stored together: all, or none when the file cannot be
// written (its folder is a plain file; permissions would not stop the root user CI runs as).
TEST(Settings, SeveralSettingsAreStoredTogetherOrNotAtAll) {
    namespace k = settings;
    TempDir tmp;
    {
        SettingsStore st(tmp.file("user.ini"), tmp.file("carrier.ini"));
        st.Save(k::kBLCopies, "3");
        st.SaveAll({{k::kBLCopies, "2"}, {k::kBLPrintBack, "yes"}, {k::kBLPrintRates, "yes"}});
        EXPECT_THROW(st.SaveAll({{k::kBLCopies, "5"}, {k::kVersion, "9"}}), std::logic_error);
        EXPECT_EQ(st.Get(k::kBLCopies), "2");
    }
    SettingsStore again(tmp.file("user.ini"), tmp.file("carrier.ini"));
    EXPECT_EQ(again.Get(k::kBLCopies), "2");
    EXPECT_EQ(again.Get(k::kBLPrintBack), "yes");
    EXPECT_EQ(again.Get(k::kBLPrintRates), "yes");

    WriteFile(tmp.file("plain"), "x");
    SettingsStore blocked(tmp.file("plain/user.ini"), tmp.file("carrier.ini"));
    EXPECT_THROW(blocked.SaveAll({{k::kBLCopies, "4"}, {k::kBLPrintBack, "yes"}}), std::runtime_error);
    EXPECT_EQ(blocked.Get(k::kBLCopies), "1") << "a failed save keeps the earlier values";
    EXPECT_EQ(blocked.Get(k::kBLPrintBack), "no");
    // Put right, the same store makes the same save.
    std::filesystem::remove(tmp.file("plain"));
    blocked.SaveAll({{k::kBLCopies, "4"}, {k::kBLPrintBack, "yes"}});
    SettingsStore fixed(tmp.file("plain/user.ini"), tmp.file("carrier.ini"));
    EXPECT_EQ(fixed.Get(k::kBLCopies), "4");
    EXPECT_EQ(fixed.Get(k::kBLPrintBack), "yes");
}

// A write of the file that fails (a full disk; here the file-size limit of a child process that
// stands in for the program) stores nothing and keeps the earlier value, and the same store makes
// the same save once there is room again: one failure does not stick to the store.
TEST(Settings, ASaveTheDiskRefusedIsMadeAgainOnceThereIsRoom) {
    TempDir tmp;
    const std::string file = tmp.file("user.ini");
    WriteFile(file, "[Fuel%20Surcharge]\nfsc=07.5\n");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending us
        rlimit room{};
        getrlimit(RLIMIT_FSIZE, &room);
        rlimit full = room;
        full.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &full);
        SettingsStore st(file, tmp.file("carrier.ini"));
        int code = 0;
        try {
            st.Save(settings::kFuelSurcharge, "12.5");
            code = 10;  // stored past the limit
        } catch (const DataError& e) {
            if (e.number() != kErrSettingsNotSaved ||
                std::string(e.what()).find("'" + file + "' could not be written") ==
                    std::string::npos)
                code = 11;
        }
        if (st.Get(settings::kFuelSurcharge) != "07.5") code = 12;
        setrlimit(RLIMIT_FSIZE, &room);
        try {
            st.Save(settings::kFuelSurcharge, "12.5");
        } catch (const std::exception&) {
            code = 13;  // the failure stuck
        }
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(SettingsStore(file, tmp.file("carrier.ini")).Get(settings::kFuelSurcharge), "12.5");
}

// A lock file as Qt's writer writes it, naming a process that runs (this test, on this host),
// as the number of a killed copy comes to name another process once it is used again.
std::string LockNamingThisProcess() {
    return std::to_string(getpid()) + "\n" +
           std::filesystem::read_symlink("/proc/self/exe").filename().string() + "\n" +
           QSysInfo::machineHostName().toStdString() + "\n";
}

// A copy killed while writing the settings leaves its lock file behind; the next save (the
// shut-down's) must not wait for it to grow old, and saves the five classes in one write.
TEST(Settings, ALockLeftByAKilledCopyDoesNotHoldUpTheSave) {
    TempDir tmp;
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);  // a process id that no longer runs
    const std::string host = QSysInfo::machineHostName().toStdString();
    struct Case {
        const char* what;
        std::string lock;
    } cases[] = {{"empty lock", ""},
                 {"lock of a process gone", std::to_string(dead) + "\nquotiva\nhost\n"},
                 {"lock naming a process that runs", LockNamingThisProcess()},
                 {"lock naming an unrelated process that runs",
                  std::to_string(getppid()) + "\nquotiva\n" + host + "\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(tmp.file("user.ini.lock"), c.lock);
        SettingsStore st(tmp.file("user.ini"), tmp.file("carrier.ini"));
        std::vector<std::pair<SettingKey, std::string>> classes;
        for (int i = 0; i < 5; ++i)
            classes.emplace_back(settings::kDefaultClass[i], std::to_string(50 + 5 * i));
        const auto start = std::chrono::steady_clock::now();
        st.SaveAll(classes);
        // Waiting for the lock to grow old takes 30 s; a save, even on a busy disk, far less.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
        SettingsStore again(tmp.file("user.ini"), tmp.file("carrier.ini"));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(again.Get(settings::kDefaultClass[i]), std::to_string(50 + 5 * i));
    }
}

// A save on a thread of its own, and whether it is waiting for the turn or has ended.
class SaveOnThread {
  public:
    SaveOnThread(SettingsStore& st, const std::string& value) : st_(st) {
        st.waitingForTurnHook = [this] { tell(waiting_); };
        thread_ = std::thread([this, &st, value] {
            try {
                st.Save(settings::kFuelSurcharge, value);
            } catch (const DataError& e) {
                error_ = e.what();
                number_ = e.number();
            } catch (const std::exception& e) {
                error_ = e.what();
            }
            tell(ended_);
        });
    }
    ~SaveOnThread() {
        if (thread_.joinable()) thread_.join();
        st_.waitingForTurnHook = nullptr;
    }
    // Waits, within a generous bound, until the save waits for the turn or has ended; true when
    // it waits.
    bool waitsForTheTurn() {
        std::unique_lock<std::mutex> l(m_);
        changed_.wait_for(l, std::chrono::seconds(60), [this] { return waiting_ || ended_; });
        return waiting_ && !ended_;
    }
    // Waits until the save has ended; its error ("" when it saved), or "still saving" when it
    // does not end within `limit`.
    std::string ended(std::chrono::seconds limit) {
        std::unique_lock<std::mutex> l(m_);
        if (!changed_.wait_for(l, limit, [this] { return ended_; })) return "still saving";
        return error_;
    }
    // The number of the error the save ended with (0: none, or not a DataError).
    int number() {
        std::lock_guard<std::mutex> l(m_);
        return number_;
    }

  private:
    void tell(bool& flag) {
        std::lock_guard<std::mutex> l(m_);
        flag = true;
        changed_.notify_all();
    }
    std::mutex m_;
    std::condition_variable changed_;
    bool waiting_ = false, ended_ = false;
    SettingsStore& st_;
    std::string error_;
    int number_ = 0;
    std::thread thread_;
};

// Two copies saving the same file take turns: the second waits while the first, which read the
// file at the start of its turn, writes it back with its own setting; then it writes its own on
// top, and neither setting is lost.
TEST(Settings, TwoCopiesSavingAtOnceTakeTurns) {
    TempDir tmp;
    const std::string file = tmp.file("user.ini");
    WriteFile(file, "[CDN%20Exchange]\nexchangerate=1.35\n");
    SettingsStore st(file, tmp.file("carrier.ini"));
    st.turnWait = std::chrono::minutes(1);
    TurnHolder other(file, "[Default%20class]\norigin=10001");
    ASSERT_TRUE(other.holds());
    {
        SaveOnThread save(st, "12.5");
        // Saving without waiting for the turn, the other copy's write would then lose it.
        EXPECT_TRUE(save.waitsForTheTurn());
        EXPECT_EQ(other.goOn(), 0);
        EXPECT_EQ(save.ended(std::chrono::seconds(60)), "");
    }
    SettingsStore again(file, tmp.file("carrier.ini"));
    EXPECT_EQ(again.Get(settings::kFuelSurcharge), "12.5");
    EXPECT_EQ(again.Get(settings::kDefaultOrigin), "10001");
    EXPECT_EQ(again.Get(settings::kExchangeRate), "1.35");
}

// A copy killed while it holds the turn frees it that moment: the kernel drops its lock, and the
// save waiting for it goes on at once, not after the 30 s a lock file takes to count as stale.
TEST(Settings, ACopyKilledInItsTurnFreesItAtOnce) {
    TempDir tmp;
    const std::string file = tmp.file("user.ini");
    SettingsStore st(file, tmp.file("carrier.ini"));
    st.turnWait = std::chrono::minutes(1);
    TurnHolder other(file, "");
    ASSERT_TRUE(other.holds());
    // The lock file of a writer killed half-way.
    WriteFile(file + ".lock", LockNamingThisProcess());
    SaveOnThread save(st, "7.5");
    ASSERT_TRUE(save.waitsForTheTurn());
    EXPECT_EQ(other.kill(), -SIGKILL);
    EXPECT_EQ(save.ended(std::chrono::seconds(15)), "");
    EXPECT_EQ(SettingsStore(file, tmp.file("carrier.ini")).Get(settings::kFuelSurcharge), "7.5");
}

// A copy stopped (Ctrl-Z) in the middle of its save holds the turn for as long as it is stopped.
// A save waits for it a bounded time only, then stores nothing and says so, naming the file; what
// the stopped copy's writer had half written is its own and stays. The same save is made again
// once the stopped copy has gone on, and neither copy's setting is lost.
TEST(Settings, ASaveWaitsForAStoppedCopyABoundedTimeThenSaysSoAndCanBeMadeAgain) {
    TempDir tmp;
    const std::string file = tmp.file("user.ini");
    WriteFile(file, "[Fuel%20Surcharge]\nfsc=07.5\n");
    SettingsStore st(file, tmp.file("carrier.ini"));
    st.turnWait = std::chrono::milliseconds(300);
    const std::string ownTemp = file + ".QxWvTz";
    TurnHolder other(file, "[Default%20class]\norigin=10001", TurnHolder::When::HeldAndStopped,
                     ownTemp);
    ASSERT_TRUE(other.holds(TurnHolder::When::HeldAndStopped));
    {
        SaveOnThread save(st, "12.5");
        EXPECT_TRUE(save.waitsForTheTurn());
        // A bound far above the wait, for a busy machine; a save that waits for ever reaches it.
        const std::string said = save.ended(std::chrono::seconds(60));
        if (said == "still saving") other.kill();  // so that the save, and the test, can end
        EXPECT_EQ(save.number(), kErrSettingsNotSaved) << said;
        EXPECT_NE(said.find("'" + file + "'"), std::string::npos) << said;
        EXPECT_NE(said.find("another copy of Quotiva"), std::string::npos) << said;
        EXPECT_NE(said.find("Nothing was saved."), std::string::npos) << said;
    }
    EXPECT_EQ(st.Get(settings::kFuelSurcharge), "07.5");
    EXPECT_EQ(testing::ReadFile(file), "[Fuel%20Surcharge]\nfsc=07.5\n");
    EXPECT_TRUE(std::filesystem::exists(ownTemp));

    EXPECT_EQ(other.goOn(), 0);
    st.Save(settings::kFuelSurcharge, "12.5");
    SettingsStore again(file, tmp.file("carrier.ini"));
    EXPECT_EQ(again.Get(settings::kFuelSurcharge), "12.5");
    EXPECT_EQ(again.Get(settings::kDefaultOrigin), "10001");
}

// Within its turn a save removes what saves killed half-way left: the files Qt's writer names
// after the settings file and six letters. Nothing else in the folder is touched.
TEST(Settings, ASaveClearsTheHalfWrittenFilesOfKilledSavesAndNothingElse) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> put;
        bool cleared;  // put there by the save that was killed
    } cases[] = {
        {"user.ini.ILKYEf", [](const std::string& p) { WriteFile(p, "[a]\nb=1\n"); }, true},
        {"user.ini.abcdef", [](const std::string& p) { WriteFile(p, ""); }, true},
        {"user.ini.ab12cd", [](const std::string& p) { WriteFile(p, "x"); }, false},
        {"user.ini.ILKYEfg", [](const std::string& p) { WriteFile(p, "x"); }, false},
        {"user.ini.ILKYE", [](const std::string& p) { WriteFile(p, "x"); }, false},
        {"other.ini.ILKYEf", [](const std::string& p) { WriteFile(p, "x"); }, false},
        {"user.ini.Folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         false},
        {"user.ini.Linked",
         [](const std::string& p) {
             WriteFile(p + "-target", "x");
             std::filesystem::create_symlink(p + "-target", p);
         },
         false},
    };
    // The user's own files of the writer's form, there before the save: kept whatever happens.
    const char* const kept[] = {"user.ini.backup", "user.ini.BeFore"};
    TempDir tmp;
    const std::string file = tmp.file("user.ini");
    for (const char* name : kept) WriteFile(tmp.file(name), "[kept]\nmine=1\n");
    // A save killed under way: it had written down what was there, then its writer left files.
    MarkSaveUnderWay(file);
    for (const auto& c : cases) c.put(tmp.file(c.name));
    SettingsStore st(file, tmp.file("carrier.ini"));
    st.Save(settings::kFuelSurcharge, "12.5");
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(tmp.file(c.name))),
                  !c.cleared)
            << c.name;
    for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(tmp.file(name))) << name;
    EXPECT_TRUE(std::filesystem::exists(tmp.file("user.ini.Linked-target")));
    EXPECT_FALSE(std::filesystem::exists(tmp.file("user.ini.save-list")));
    EXPECT_EQ(SettingsStore(file, tmp.file("carrier.ini")).Get(settings::kFuelSurcharge), "12.5");

    // After a save that ended, a file of the writer's form put there is the user's: the next
    // save keeps it.
    WriteFile(tmp.file("user.ini.Spare"), "x");
    st.Save(settings::kFuelSurcharge, "13.5");
    EXPECT_TRUE(std::filesystem::exists(tmp.file("user.ini.Spare")));
}

// Copies killed at random moments of their saves, one after another; after each, the next copy's
// save leaves nothing half-written behind, and the file holds a value each copy stored.
TEST(Settings, AfterSavesKilledAtRandomMomentsTheNextSaveLeavesNoHalfWrittenFile) {
    TempDir tmp;
    const std::string file = tmp.file("user.ini");
    auto halfWritten = [&] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(tmp.path())) {
            const std::string name = e.path().filename().string();
            n += name.size() == std::string("user.ini.XXXXXX").size() &&
                 name.rfind("user.ini.", 0) == 0;
        }
        return n;
    };
    // How long one save takes here: the kills fall within three saves' time of a ready child.
    SettingsStore st(file, tmp.file("carrier.ini"));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) st.Save(settings::kDefaultOrigin, std::to_string(i));
    const auto oneSave = (std::chrono::steady_clock::now() - start) / 20;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<long long> pause(
        0, std::chrono::duration_cast<std::chrono::microseconds>(oneSave).count() * 3);
    int leftBehind = 0;
    for (int round = 0; round < 60; ++round) {
        testing::KilledChild child([&](const std::function<void()>& ready) {
            SettingsStore mine(file, tmp.file("carrier.ini"));
            for (long n = 0;; ++n) {
                mine.Save(settings::kFuelSurcharge, n % 2 ? "12.5" : "07.5");
                ready();
            }
        });
        ASSERT_TRUE(child.waitReady());
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        ASSERT_TRUE(child.kill()) << round;
        leftBehind += halfWritten();
        st.Save(settings::kDefaultOrigin, std::to_string(round));
        ASSERT_EQ(halfWritten(), 0) << round;
        SettingsStore after(file, tmp.file("carrier.ini"));
        const std::string fuel = after.Get(settings::kFuelSurcharge);
        EXPECT_TRUE(fuel == "07.5" || fuel == "12.5") << round << ": " << fuel;
        EXPECT_EQ(after.Get(settings::kDefaultOrigin), std::to_string(round));
    }
    RecordProperty("half_written_files_left_by_kills", leftBehind);
}

// Something at the lock's place that is no lock of ours: a FIFO would block the read of the
// holder's number for ever; it goes, and a folder that cannot go stops the save with a message.
TEST(Settings, SomethingOtherThanALockAtTheLocksPlaceNeverHoldsUpTheSave) {
    struct Case {
        const char* what;
        std::function<void(const std::string& lock)> put;
        bool saved;
    } cases[] = {
        {"FIFO", [](const std::string& l) { ASSERT_EQ(mkfifo(l.c_str(), 0600), 0); }, true},
        {"empty folder", [](const std::string& l) { std::filesystem::create_directory(l); }, true},
        {"link to nothing",
         [](const std::string& l) { std::filesystem::create_symlink(l + ".gone", l); }, true},
        {"folder with a file",
         [](const std::string& l) { WriteFile(l + "/x", "x"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        c.put(tmp.file("user.ini.lock"));
        SettingsStore st(tmp.file("user.ini"), tmp.file("carrier.ini"));
        if (c.saved) {
            st.Save(settings::kFuelSurcharge, "12.5");
            EXPECT_EQ(SettingsStore(tmp.file("user.ini"), tmp.file("carrier.ini"))
                          .Get(settings::kFuelSurcharge), "12.5");
        } else {
            try {
                st.Save(settings::kFuelSurcharge, "12.5");
                ADD_FAILURE() << "saved";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("user.ini.lock"), std::string::npos) << e.what();
            }
            EXPECT_EQ(st.Get(settings::kFuelSurcharge), "00.0");
        }
    }
}

// A user's file that is there but cannot be used is neither read (a FIFO would block the
// opening for ever) nor written over: the store says why, gives the defaults and refuses saves.
TEST(Settings, AUserFileThatCannotBeUsedIsNeitherReadNorWritten) {
    struct Case {
        const char* what;
        std::function<void(const std::string& file)> put;
        const char* problem;  // "" for a usable file
    } cases[] = {
        {"FIFO", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         "is not a regular file"},
        {"folder", [](const std::string& f) { std::filesystem::create_directory(f); },
         "is not a regular file"},
        {"device", [](const std::string& f) { std::filesystem::create_symlink("/dev/null", f); },
         "is not a regular file"},
        {"link to nothing",
         [](const std::string& f) { std::filesystem::create_symlink(f + ".gone", f); },
         "is missing or cannot be opened"},
        {"1 MB of text",
         [](const std::string& f) {
             WriteFile(f, "[Fuel%20Surcharge]\nfsc=33.3\n;" + std::string(1 << 20, 'x'));
         },
         "is larger than 65536 bytes"},
        {"regular file at the limit",
         [](const std::string& f) {
             const std::string head = "[Fuel%20Surcharge]\nfsc=33.3\n;";
             WriteFile(f, head + std::string(SettingsStore::kMaxUserFileBytes - head.size(), 'x'));
         },
         ""},
        {"no file", [](const std::string&) {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const std::string file = tmp.file("TQ2002.ini");
        c.put(file);
        const auto kind = std::filesystem::symlink_status(file).type();
        const std::string before =
            kind == std::filesystem::file_type::regular ? testing::ReadFile(file) : "";
        SettingsStore st(file, tmp.file("carrier.ini"));
        EXPECT_EQ(st.UserFileName(), file);
        if (*c.problem == '\0') {
            EXPECT_EQ(st.UserFileProblem(), "");
            if (kind == std::filesystem::file_type::regular) {
                EXPECT_EQ(st.Get(settings::kFuelSurcharge), "33.3");
            }
            continue;
        }
        EXPECT_NE(st.UserFileProblem().find("'" + file + "' " + c.problem), std::string::npos)
            << st.UserFileProblem();
        EXPECT_EQ(st.Get(settings::kFuelSurcharge), "00.0");
        EXPECT_THROW(st.Save(settings::kFuelSurcharge, "9.9"), std::runtime_error);
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), kind);
        if (kind == std::filesystem::file_type::regular) {
            EXPECT_EQ(testing::ReadFile(file), before);
        }
    }
}

// The program asks for the user's file before anything reads it: the name alone, even when a
// FIFO lies there.
TEST(Settings, TheUsersFileIsNamedWithoutOpeningIt) {
    // The name QSettings itself gives the user's INI file of "TQ2002".
    EXPECT_EQ(SettingsStore::DefaultUserFile(),
              QSettings(QSettings::IniFormat, QSettings::UserScope, "TQ2002", "TQ2002")
                  .fileName()
                  .toStdString());
    TempDir tmp;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const bool had = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(tmp.path()));
    std::filesystem::create_directories(tmp.file("TQ2002"));
    const std::string fifo = tmp.file("TQ2002/TQ2002.ini");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string named = SettingsStore::DefaultUserFile();
    EXPECT_EQ(named, fifo);
    SettingsStore st(named, tmp.file("carrier.ini"));
    EXPECT_NE(st.UserFileProblem().find("is not a regular file"), std::string::npos);
    if (had)
        qputenv("XDG_CONFIG_HOME", saved);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

TEST(Settings, OnlyTheUsersOwnKeysAreWritable) {
    namespace k = settings;
    const SettingKey user[] = {k::kDefaultClass[0], k::kDefaultClass[4], k::kDefaultOrigin,
                               k::kExchangeRate,    k::kFuelSurcharge,    k::kBLPrintRates,
                               k::kBLUseSpecialDiscount, k::kBLPrintBack, k::kBLDiscountWindow,
                               k::kBLCopies};
    const SettingKey carrier[] = {
        k::kDefaultDensity,   k::kFloors[0],       k::kFloors[9],        k::kUSADefaultDiscount,
        k::kCanadaDefaultDiscount, k::kGuarantee,  k::kVersion,          k::kAKDiscount,
        k::kPRDocs,           k::kHIOceanL801,     k::kHIWharfageMin,    k::kHIMilitaryBase,
        k::kHIWillCallCft[3], k::kHIWillCallMin[0]};
    for (const auto& key : user)
        EXPECT_FALSE(SettingsStore::IsCarrierKey(key.section, key.key)) << key.section << key.key;
    for (const auto& key : carrier)
        EXPECT_TRUE(SettingsStore::IsCarrierKey(key.section, key.key)) << key.section << key.key;
}

class RecordingBoxes : public ClassBoxes {
public:
    void addClass(int line, const std::string& cls) override { items[line].push_back(cls); }
    void showClass(int line, int index) override { shown[line] = index; }
    std::map<int, std::vector<std::string>> items;
    std::map<int, int> shown;
};

TEST(Settings, DefaultClassesSelectTheSavedClassOfEachLine) {
    TempDir tmp;
    WriteFile(tmp.file("user.ini"),
              "[Default%20class]\ndefclass1=77.5\ndefclass2=77.50\ndefclass3=500\n");
    SettingsStore st(tmp.file("user.ini"), tmp.file("carrier.ini"));
    TariffData td;
    LoadClassAndZipLists(td);
    RecordingBoxes boxes;
    LoadDefaultClasses(td, st, boxes);
    for (int line = 0; line < 5; ++line) ASSERT_EQ(boxes.items[line].size(), 18u);
    EXPECT_EQ(boxes.items[4][7], "92.5");
    EXPECT_EQ(boxes.shown, (std::map<int, int>{{0, 8}, {1, 5}, {3, 17}, {4, 8}}));
}

}  // namespace
}  // namespace quotiva
