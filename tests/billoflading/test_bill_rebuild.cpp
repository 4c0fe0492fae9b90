// A rebuild of the sample installation carries the user's bills, parties and commodities over:
// a bill with three lines and a note comes back whole, its lines in order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "billoflading/bill_store.h"
#include "fixture.h"

namespace quotiva::testing {
namespace {

namespace fs = std::filesystem;

// Identifiers are checked as well as texts: a rebuild that numbered the rows afresh would keep
// every name and still fail here.
TEST(Rebuild, ABillWithItsPartiesAndCommoditiesSurvivesIt) {
    TempDir dir;
    // The test saves to the database and then has the rebuild run on it, so both work on a copy in
    // the temporary directory.
    for (const char* sub : {"data", "grids", "graphics", "HLV199"})
        fs::copy(fs::path(QUOTIVA_SAMPLE_INSTALL) / sub, fs::path(dir.path()) / sub,
                 fs::copy_options::recursive);
    const std::string dbPath = dir.file("data/q2002.mdb");
    BillId id = 0;
    {
        // This scope ends before the rebuild starts, so the test's own connection is gone when
        // another process works on the same file.
        auto db = Database::open(dbPath);
        BillStore store(*db);
        // Rows given out, then a deleted one, so that identifiers have gaps to keep.
        for (const char* n : {"Gone 1", "Shipper Co", "Consignee Co", "Payer Inc"})
            store.SaveParty(false, 0,
                            {n, "1 Main St", "Holtsville", "00501", "NY", true, true, true});
        // Shipper Co, Consignee Co and Payer Inc keep identifiers 2, 3 and 4; closing the gap
        // would make them 1, 2 and 3.
        store.DeleteParty(1);
        for (const char* c : {"Crates", "Barrels", "Pallets"})
            store.SaveCommodity(false, 0, {c, "10", "100", "92.5", false});
        BillEntry e;
        e.number = "R-100";
        e.date = "12/17/2026";
        e.proNumber = "123456782";
        e.shipper = "Shipper Co";
        e.consignee = "Consignee Co";
        e.billTo = "Payer Inc";
        e.instructions = "Liftgate at delivery";
        // The commodities were saved as Crates 1, Barrels 2 and Pallets 3, so these lines run 3,
        // 1, 2 and sorting them by commodity would show.
        e.lines[0] = {"Pallets", "3", "1500"};
        e.lines[1] = {"Crates", "2", "40"};
        e.lines[2] = {"Barrels", "1", "220.5"};
        id = store.SaveBill(false, 0, e);
    }
    // The quotes keep a path with blanks in it as one argument to the shell.
    const std::string cmd = std::string("\"") + QUOTIVA_SAMPLEDATA_EXE + "\" \"" +
                            QUOTIVA_SAMPLE_SOURCES + "\" \"" + dir.path() + "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    auto db = Database::open(dbPath);
    BillStore store(*db);
    StoredBill b;
    ASSERT_TRUE(store.LoadBill(store.FindBillId("R-100"), b));
    EXPECT_EQ(b.id, id);
    EXPECT_EQ(b.proNumber, "123456782");
    EXPECT_EQ(b.instructions, "Liftgate at delivery");
    EXPECT_EQ(b.shipperId, 2);
    EXPECT_EQ(b.consigneeId, 3);
    EXPECT_EQ(b.billToId, 4);
    // The loop below indexes three lines, so a shorter list has to stop the test here.
    ASSERT_EQ(b.lines.size(), 3u);
    const std::pair<const char*, const char*> lines[] = {
        {"Pallets", "1500"}, {"Crates", "40"}, {"Barrels", "220.5"}};
    for (std::size_t i = 0; i < 3; ++i) {
        StoredCommodity c;
        ASSERT_TRUE(store.LoadCommodity(b.lines[i].commodityId, c));
        EXPECT_EQ(c.description, lines[i].first) << i;
        EXPECT_EQ(c.cls, "92.5");
        EXPECT_EQ(b.lines[i].weight, lines[i].second) << i;
    }
    EXPECT_EQ(store.PartyNames(),
              (std::vector<std::string>{"Shipper Co", "Consignee Co", "Payer Inc"}));
    EXPECT_EQ(store.NextPartyId(), 5);
    EXPECT_EQ(store.BillsUsingParty(4), " R-100");
}

}  // namespace
}  // namespace quotiva::testing
