// The batch run on a copy of the sample installation: every row equals the straightforward
// per-row procedure (point lookup, lane files, grid file and lane factors read again for each
// Fullzip row), and a run killed at any moment leaves ponyout as before or wholly rewritten.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/numeric.h"
#include "common/text_rules.h"
#include "fixture.h"
#include "killed_child.h"
#include "rating/batch_run.h"
#include "tariffdata/lanes.h"
#include "tariffdata/points.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {
namespace {

namespace fs = std::filesystem;

struct Row {
    std::string dest;
    std::array<float, kBreakCount> v;
    bool operator==(const Row& o) const { return dest == o.dest && v == o.v; }
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
    os << r.dest;
    for (float x : r.v) os << ' ' << x;
    return os;
}

// The per-row procedure: walk Fullzip, look every destination up again, read its lane and grid
// line and lane factors, and reposition the walk on the destination's ZIP (the lookups move it).
std::vector<Row> ReferenceRows(TariffData& td, QuoteState q, const std::string& cls,
                               const std::string& disc) {
    std::vector<Row> out;
    NoPointWindow window;
    Recordset& fz = *td.recordsets->rsFullzip;
    fz.setIndex("byzip");
    const long total = fz.recordCount();
    long walked = 0;
    for (fz.moveFirst(); !fz.eof(); fz.moveNext()) {
        if (++walked > total) throw std::runtime_error("the walk does not end");
        const std::string zip = fz.field("zip").text();
        q.Dest.Zip = zip;
        const bool rated = [&] {
            const std::string head = LeftText(zip, 3);
            if (IsNumeric(head) && ZipSubscript(td, head) == 0) return false;
            if (IsNumeric(zip)) {
                if (!LookupPoint(td, q, window, zip, true)) return false;
            } else {
                q.Dest.Zip3 = CdnBaseZone(td, zip);
                q.Dest.Subscript = ZipSubscript(td, q.Dest.Zip3);
                q.Dest.State = CanadaPonyProv(LeftText(q.Dest.Zip3, 1));
                if (q.Dest.Zip3.empty() || q.Dest.Subscript == 0) return false;
            }
            q.GridCode = LaneGridCodeNumber(td, q.Orig.Subscript, q.Dest.Subscript);
            if (q.GridCode == kNoServiceGridCode) return false;
            ReadGridLine(td, q, q.GridCode);
            return true;
        }();
        if (rated)
            out.push_back({zip, BatchRateValues(q.GridRate, q.LaneFactorA, q.LaneFactorB, cls, disc)});
        fz.seek(Value(zip));
    }
    return out;
}

std::vector<Row> PonyoutRows(TariffData& td, const std::string& origin, const std::string& cls) {
    std::vector<Row> out;
    QueryRecordset r = td.dbTariff->query(
        "SELECT ORIGIN, DEST, Class, minchg, L5C, r5c, r1m, r2m, r5m, r10m, r15m, r20m, r25m, r30m "
        "FROM ponyout ORDER BY rowid");
    for (; !r.eof(); r.moveNext()) {
        EXPECT_EQ(r.field(0).text(), origin);
        EXPECT_EQ(r.field(2).text(), cls);
        Row row{r.field(1).text(), {}};
        for (int c = 0; c < kBreakCount; ++c)
            row.v[static_cast<std::size_t>(c)] = static_cast<float>(r.field(3 + c).number());
        out.push_back(row);
    }
    return out;
}

// A copy of the sample installation's files the run reads and writes, so the shared sample
// stays as built.
class SampleBatch : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path from = QUOTIVA_SAMPLE_INSTALL;
        for (const char* folder : {"data", "grids"})
            fs::copy(from / folder, fs::path(dir.path()) / folder, fs::copy_options::recursive);
    }
    void TearDown() override { CloseTariffData(td); }

    void open() {
        td.installDir = dir.path();
        LoadClassAndZipLists(td);
        OpenTariffDatabase(td);
    }

    testing::TempDir dir;
    TariffData td;
};

TEST_F(SampleBatch, EveryRowEqualsThePerRowProcedure) {
    open();
    struct Case {
        const char* origin;
        const char* cls;
        const char* disc;
    } cases[] = {{"60601", "100", "00.0"}, {"t2p1a1", "77.5", "37.5"}, {"33101", "500", "12.3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origin);
        QuoteState q;
        ASSERT_TRUE(VerifyBatchOrigin(td, q, c.origin));
        const std::vector<Row> expected = ReferenceRows(td, q, c.cls, c.disc);
        const BatchRunResult res = RunBatch(td, q, {c.cls, c.disc, true});
        const std::vector<Row> got = PonyoutRows(td, q.Orig.Zip, c.cls);
        // Most destinations are rated; a few have no lane (no service, no subscript).
        EXPECT_GT(expected.size(), 50000u);
        EXPECT_LT(expected.size(),
                  static_cast<std::size_t>(td.recordsets->rsFullzip->recordCount()));
        EXPECT_EQ(res.rowsWritten, static_cast<long>(got.size()));
        ASSERT_EQ(got.size(), expected.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < got.size(); ++i)
            if (!(got[i] == expected[i]) && ++differ <= 5)
                ADD_FAILURE() << "row " << i << ": " << got[i] << " expected " << expected[i];
        EXPECT_EQ(differ, 0u);
    }
}

// A run killed by SIGKILL at several moments after it has written its first row: ponyout
// afterwards holds exactly the rows of the last committed run, never part of a run or a deletion
// without its rows.
TEST_F(SampleBatch, KilledRunLeavesNothingHalfWritten) {
    open();
    QuoteState q;
    ASSERT_TRUE(VerifyBatchOrigin(td, q, "60601"));
    const long committed = RunBatch(td, q, {"100", "00.0", true}).rowsWritten;
    CloseTariffData(td);

    for (int delayMs : {5, 40, 120, 250}) {
        SCOPED_TRACE(delayMs);
        testing::KilledChild child([&](const std::function<void()>& ready) {
            // Reruns with another class, deleting the earlier rows each time, until killed; the
            // first row the engine writes tells the parent.
            TariffData own;
            own.installDir = dir.path();
            LoadClassAndZipLists(own);
            OpenTariffDatabase(own);
            sqlite3_update_hook(
                own.dbTariff->handle(),
                [](void* tell, int, const char*, const char*, sqlite3_int64) {
                    (*static_cast<const std::function<void()>*>(tell))();
                },
                const_cast<std::function<void()>*>(&ready));
            QuoteState cq;
            VerifyBatchOrigin(own, cq, "60601");
            for (;;) RunBatch(own, cq, {delayMs % 2 ? "200" : "250", "10.0", true});
        });
        ASSERT_TRUE(child.waitReady()) << "the run ended before its first row";
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ASSERT_TRUE(child.kill()) << "the run ended by itself";

        TariffData after;
        after.installDir = dir.path();
        LoadClassAndZipLists(after);
        OpenTariffDatabase(after);
        const QueryRecordset r = after.dbTariff->query(
            "SELECT COUNT(*), COUNT(DISTINCT Class), MIN(Class) FROM ponyout");
        EXPECT_EQ(r.field(0).integer(), committed);
        EXPECT_EQ(r.field(1).integer(), 1);
        CloseTariffData(after);
    }
}

}  // namespace
}  // namespace quotiva
