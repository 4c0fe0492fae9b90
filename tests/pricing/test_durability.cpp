// A store of the default program survives a kill at any moment: a child process stores the
// program over and over with alternating values and is killed with SIGKILL at random moments
// once it has finished its first store; each time the database opens clean and the four rows
// all belong to one store.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <thread>

#include "killed_child.h"
#include "pricing/discount_program.h"
#include "rating/discount_levels.h"
#include "rating_fixture.h"

namespace quotiva {
namespace {

class DefaultProgramDurability : public testing::RatingTest {};

// The child: stores forever, "11" and "22" in turn (floors "11.11" and "22.22"), and says so
// once the first store is done.
void StoreForever(const std::string& installDir, const std::function<void()>& ready) {
    TariffData td;
    td.installDir = installDir;
    LoadClassAndZipLists(td);
    OpenTariffDatabase(td);
    for (unsigned i = 0;; ++i) {
        const std::string v = i % 2 ? "22" : "11";
        SaveDefaultProgram(td, {{v, v, v, v}, v + "." + v});
        ready();
    }
}

TEST_F(DefaultProgramDurability, AKilledStoreLeavesTheFourRowsOfOneStore) {
    // One value in all four rows, as after a store.
    addDiscount("ALL", 1, 0, "30.30", "30.0");
    addDiscount("ALL", 4, 1, "00.00", "30.0");
    addDiscount("ALL", 4, 0, "00.00", "30.0");
    addDiscount("ALL", 254, 0, "00.00", "30.0");
    std::mt19937 rng(16);
    // A store takes a few milliseconds: the pause after the first spans many of them.
    std::uniform_int_distribution<int> pause(0, 120);
    std::set<std::string> seen;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testing::KilledChild child(
            [&](const std::function<void()>& ready) { StoreForever(fx.dir(), ready); });
        ASSERT_TRUE(child.waitReady()) << "the child ended before its first store";
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng)));
        ASSERT_TRUE(child.kill()) << "the child stopped by itself";

        auto db = Database::open(fx.file("data/q2002.mdb"));
        EXPECT_EQ(db->query("PRAGMA integrity_check").field(0).text(), "ok");
        const auto rows = db->query(
            "SELECT Floor, dmc, dL5C, d5c, d1m, d2m, d5m, d10m, d15m, d20m, d25m, d30m, region "
            "FROM discounts WHERE zip = 'ALL' ORDER BY region, IBOB");
        ASSERT_EQ(rows.recordCount(), 4);
        std::set<std::string> pcts;
        QueryRecordset r = rows;
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            for (int c = 1; c <= 11; ++c) pcts.insert(r.field(c).text());
            // The floor is only ever written with the domestic U.S.A. row.
            if (r.field("region").integer() == 1 && r.field(1).text() != "30.0") {
                EXPECT_EQ(r.field("Floor").text(), r.field(1).text().substr(0, 2) + "." +
                                                        r.field(1).text().substr(0, 2));
            }
        }
        EXPECT_EQ(pcts.size(), 1u) << "rows of different stores after round " << round;
        seen.insert(*pcts.begin());
    }
    // Every kill fell after a store: the test saw stored values, never the fixture's.
    EXPECT_EQ(seen.count("30.0"), 0u);
    EXPECT_TRUE(seen.count("11.0") || seen.count("22.0"));
}

}  // namespace
}  // namespace quotiva
