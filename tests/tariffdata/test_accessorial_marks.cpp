// The main window's accessorial choices as stored: only changed marks are written, all in one
// transaction.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "fixture.h"
#include "tariffdata/accessorial_marks.h"
#include "tariffdata/table_access.h"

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

}  // namespace
}  // namespace quotiva
