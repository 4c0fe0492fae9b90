// A child process adds and deletes locations, creates regions and paints states as fast as it
// can; it is killed (SIGKILL) at a random moment. Each time the database must open clean, every
// location must have all its rows, and no code outside shipzips may have any.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "killed_child.h"
#include "pricing/regions.h"
#include "pricing/ship_locations.h"
#include "pricing_fixture.h"

namespace quotiva {
namespace {

const char* const kCodes[] = {"432", "100", "900", "M5V", "481", "972"};
const char* const kStates[] = {"Ohio", "California", "Oregon", "New York", "Texas", "Ontario"};

// Writes as fast as it can; says it is past its start-up once its first action is done.
void WriteForever(const std::string& dir, unsigned seed, const std::function<void()>& ready) {
    TariffData td;
    testing::OpenForPricing(td, dir);
    std::mt19937 rng(seed);
    for (;;) {
        const std::string code = kCodes[rng() % 6];
        std::string stored;
        switch (rng() % 4) {
        case 0:
            AddShipLocation(td, code, stored);
            break;
        case 1:
            if (!ListShipLocations(td).empty()) DeleteShipLocation(td, code);
            break;
        case 2:
            CreateRegion(td, code);
            break;
        default:
            PaintStateIntoRegion(td, kStates[rng() % 6], 1 + static_cast<int>(rng() % 13), code);
        }
        ready();
    }
}

// What must hold between any two user actions.
long CheckConsistent(const std::string& dir) {
    auto db = Database::open(dir + "/data/q2002.mdb");
    EXPECT_EQ(db->query("PRAGMA integrity_check").field(0).text(), "ok");
    for (const char* table : {"states", "discounts", "faktable"}) {
        const auto stray = db->query(std::string("SELECT count(*) FROM ") + table +
                                     " WHERE zip <> 'ALL' AND zip NOT IN (SELECT zip FROM shipzips)");
        EXPECT_EQ(stray.field(0).integer(), 0) << table;
    }
    QueryRecordset locs = db->query("SELECT zip FROM shipzips");
    const long locations = locs.recordCount();
    for (; !locs.eof(); locs.moveNext()) {
        const Value code = locs.field(0);
        SCOPED_TRACE("location " + code.text());
        EXPECT_EQ(db->query("SELECT count(*) FROM states WHERE zip = ?1", {code}).field(0).integer(), 60);
        for (const char* table : {"discounts", "faktable"}) {
            // Never two rows for one region and direction.
            QueryRecordset k = db->query(std::string("SELECT max(n) FROM (SELECT count(*) AS n FROM ") +
                                             table + " WHERE zip = ?1 GROUP BY region, IBOB)",
                                         {code});
            EXPECT_EQ(k.field(0).integer(), 1) << table;
            // Every region that holds a state prices both directions.
            QueryRecordset used = db->query("SELECT DISTINCT region FROM states WHERE zip = ?1", {code});
            for (; !used.eof(); used.moveNext())
                EXPECT_EQ(db->query(std::string("SELECT count(*) FROM ") + table +
                                        " WHERE zip = ?1 AND region = ?2",
                                    {code, used.field(0)})
                              .field(0)
                              .integer(),
                          2)
                    << table << " region " << used.field(0).text();
        }
    }
    return locations;
}

TEST(PricingDurability, KilledWritersLeaveWholeLocations) {
    testing::TempDir dir;
    testing::CopySampleData(dir.path());
    std::mt19937 rng(20261217);
    int killedWhileWriting = 0;
    long locationsSeen = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const unsigned seed = rng();
        testing::KilledChild child([&](const std::function<void()>& ready) {
            WriteForever(dir.path(), seed, ready);
        });
        // Killed at a random moment once the writer has finished its first action.
        ASSERT_TRUE(child.waitReady()) << "the writer ended before its first action";
        std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 120));
        // A child that ended by itself failed: the test would not be testing a kill.
        ASSERT_TRUE(child.kill()) << "the writer ended by itself";
        ++killedWhileWriting;
        locationsSeen += CheckConsistent(dir.path());
    }
    EXPECT_EQ(killedWhileWriting, 12);
    // The writers got far enough to leave locations to check.
    EXPECT_GT(locationsSeen, 0);
}

}  // namespace
}  // namespace quotiva
