// The main window's accessorial choices as stored: only changed marks are written, all in one
// transaction.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "fixture.h"
#include "killed_child.h"
#include "tariffdata/accessorial_marks.h"
#include "tariffdata/data_error.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"

namespace quotiva {
namespace {

class AccessorialMarks : public ::testing::Test {
protected:
    void SetUp() override {
        fx.addRows("accessorials", {{"Inside Delivery", 0, 0, 50.0, 0.0, 4.0},
                                    {"Lift Gate", 1, 0, 60.0, 0.0, 0.0},
                                    {"Residential Delivery", 0, 0, 70.0, 0.0, 0.0},
                                    {"Sorting or Segregating", 1, 0, 10.0, 0.0, 2.5}});
        db = fx.openDb();
        rs = db->openTable("accessorials");
    }
    std::vector<std::string> Applied() {
        std::vector<std::string> names;
        QueryRecordset q = db->query("SELECT Name FROM accessorials WHERE apply = 1 ORDER BY Name");
        for (; !q.eof(); q.moveNext()) names.push_back(q.field(0).text());
        return names;
    }
    testing::FixtureInstall fx;
    std::unique_ptr<Database> db;
    std::shared_ptr<Recordset> rs;
};

TEST_F(AccessorialMarks, OnlyTheChangedRowsAreWritten) {
    const int before = sqlite3_total_changes(db->handle());
    struct Case {
        std::vector<AccessorialMark> marks;
        int written;
        std::vector<std::string> applied;
    } cases[] = {
        // As stored: nothing written.
        {{{"Inside Delivery", false}, {"Lift Gate", true}, {"Residential Delivery", false},
          {"Sorting or Segregating", true}},
         0,
         {"Lift Gate", "Sorting or Segregating"}},
        // One picked, one unpicked; a name gone from the table is passed over.
        {{{"Inside Delivery", true}, {"Lift Gate", false}, {"Residential Delivery", false},
          {"Gone Since", true}, {"Sorting or Segregating", true}},
         2,
         {"Inside Delivery", "Sorting or Segregating"}},
        {{}, 0, {"Inside Delivery", "Sorting or Segregating"}},
    };
    int total = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(StoreAccessorialMarks(*db, *rs, c.marks), c.written);
        total += c.written;
        EXPECT_EQ(Applied(), c.applied);
        EXPECT_EQ(sqlite3_total_changes(db->handle()) - before, total) << "rows written";
        EXPECT_EQ(db->transactionDepth(), 0);
    }
    // The marks outlive the program.
    rs.reset();
    db.reset();
    db = fx.openDb();
    EXPECT_EQ(Applied(), (std::vector<std::string>{"Inside Delivery", "Sorting or Segregating"}));
}

TEST_F(AccessorialMarks, AFailedWriteStoresNoneOfTheMarks) {
    // The third changed row cannot be written: the first two must not stay written either.
    db->execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON accessorials WHEN NEW.Name = 'Sorting or "
        "Segregating' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    try {
        StoreAccessorialMarks(*db, *rs,
                              {{"Inside Delivery", true},
                               {"Lift Gate", false},
                               {"Sorting or Segregating", false}});
        FAIL() << "the refused write was not reported";
    } catch (const DataError&) {
    }
    rs->cancelUpdate();
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_EQ(Applied(), (std::vector<std::string>{"Lift Gate", "Sorting or Segregating"}));
    // The recordset still works for the next Rate.
    db->execute("DROP TRIGGER refuse");
    EXPECT_EQ(StoreAccessorialMarks(*db, *rs, {{"Lift Gate", false}}), 1);
    EXPECT_EQ(Applied(), (std::vector<std::string>{"Sorting or Segregating"}));
}

// A program killed at any moment keeps every set of marks it finished storing: after the kill the
// file holds the last set the writer reported stored, or the one it was storing (whole, never
// part of it), passes its page check, and is closed again without a log beside it.
TEST_F(AccessorialMarks, AKilledProgramKeepsTheLastMarksItStored) {
    const std::vector<std::string> names = {"Inside Delivery", "Lift Gate",
                                            "Residential Delivery", "Sorting or Segregating"};
    // Set n ticks the names whose bit is set in n: each set differs from the one before it.
    const auto set = [&](unsigned n) {
        std::vector<AccessorialMark> marks;
        for (std::size_t i = 0; i < names.size(); ++i) marks.push_back({names[i], (n >> i & 1) != 0});
        return marks;
    };
    const auto named = [&](unsigned n) {
        std::vector<std::string> out;
        for (const auto& m : set(n))
            if (m.picked) out.push_back(m.name);
        return out;
    };
    rs.reset();
    db.reset();
    std::mt19937 rng(20261217);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int stored[2];
        ASSERT_EQ(pipe(stored), 0);
        testing::KilledChild child([&](const std::function<void()>& ready) {
            close(stored[0]);
            auto own = fx.openDb();
            auto marks = own->openTable("accessorials");
            for (unsigned n = 1;; ++n) {
                if (StoreAccessorialMarks(*own, *marks, set(n)) == 0) return;
                if (write(stored[1], &n, sizeof n) != sizeof n) return;
                ready();
            }
        });
        close(stored[1]);
        ASSERT_TRUE(child.waitReady()) << "the writer ended before its first store";
        // Killed after a random number of stores it reported, wherever it is in the next one.
        unsigned last = 0;
        for (unsigned wait = 1 + rng() % 60; last < wait;)
            ASSERT_EQ(read(stored[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
        ASSERT_TRUE(child.kill()) << "the writer ended by itself";
        for (unsigned n = 0; read(stored[0], &n, sizeof n) == sizeof n;) last = n;
        close(stored[0]);

        db = fx.openDb();
        const std::vector<std::string> applied = Applied();
        EXPECT_TRUE(applied == named(last) || applied == named(last + 1))
            << "set " << last << " reported stored";
        EXPECT_EQ(db->query("PRAGMA quick_check").field(0).text(), "ok");
        // The next writer starts again from set 1: no mark is left ticked, so that its first
        // store always writes.
        StoreAccessorialMarks(*db, *db->openTable("accessorials"), set(0));
        db.reset();
        EXPECT_FALSE(std::filesystem::exists(fx.file("data/q2002.mdb") + "-wal"));
    }
}

}  // namespace
}  // namespace quotiva
