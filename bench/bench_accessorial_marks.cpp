// The Rate command's accessorial step on a copy of the sample installation's database, in a
// folder on a disk that syncs: the user has changed some marks since the last Rate. Stored row
// by row, each row its own commit (as the step did), against only the changed rows in one
// transaction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tariffdata/accessorial_marks.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_value.h"

namespace {

using namespace quotiva;

struct Copy {
    Copy() {
        namespace fs = std::filesystem;
        dir = (fs::temp_directory_path() / "quotiva-bench-XXXXXX").string();
        if (!mkdtemp(dir.data())) std::abort();
        fs::copy_file(fs::path(QUOTIVA_SAMPLE_INSTALL) / "data" / "q2002.mdb", dir + "/q2002.mdb");
        db = Database::open(dir + "/q2002.mdb");
        rs = db->openTable("accessorials");
        rs->setIndex("byname");
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            if (rs->field("Name").text().rfind("SF", 0) != 0)
                marks.push_back({rs->field("Name").text(), false});
    }
    ~Copy() {
        rs.reset();
        db.reset();
        std::filesystem::remove_all(dir);
    }
    // Toggles three marks, as a user picking services between two quotes.
    void Change(int round) {
        for (std::size_t i = 0; i < 3; ++i) marks[i * 5 % marks.size()].picked = round % 2 == 0;
    }
    std::string dir;
    std::unique_ptr<Database> db;
    std::shared_ptr<Recordset> rs;
    std::vector<AccessorialMark> marks;
};

void BM_AccessorialStepEveryRowItsOwnCommit(benchmark::State& state) {
    Copy c;
    int round = 0;
    for (auto _ : state) {
        c.Change(round++);
        for (const auto& m : c.marks) {
            c.rs->seek(Value(m.name));
            c.rs->edit();
            c.rs->setField("apply", Value(m.picked ? 1 : 0));
            c.rs->update();
        }
    }
    state.counters["rows"] = static_cast<double>(c.marks.size());
}
BENCHMARK(BM_AccessorialStepEveryRowItsOwnCommit)->Unit(benchmark::kMillisecond);

void BM_AccessorialStepChangedRowsInOneTransaction(benchmark::State& state) {
    Copy c;
    int round = 0;
    for (auto _ : state) {
        c.Change(round++);
        benchmark::DoNotOptimize(StoreAccessorialMarks(*c.db, *c.rs, c.marks));
    }
}
BENCHMARK(BM_AccessorialStepChangedRowsInOneTransaction)->Unit(benchmark::kMillisecond);

void BM_AccessorialStepNothingChanged(benchmark::State& state) {
    Copy c;
    for (auto _ : state) benchmark::DoNotOptimize(StoreAccessorialMarks(*c.db, *c.rs, c.marks));
}
BENCHMARK(BM_AccessorialStepNothingChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
