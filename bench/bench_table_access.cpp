// What the table-access layer costs over a bare prepared SQLite statement, and how long the
// start-up opening of the tariff data takes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tariffdata/settings_store.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_schema.h"

namespace {

using namespace quotiva;

constexpr int kRows = 40000;

std::string zipOf(int i) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%05d", (i * 7919) % 99991);
    return buf;
}

// A database of 40,000 cities in a temporary folder, made once per run.
const std::string& citiesDb() {
    static const std::string path = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "quotiva-bench-XXXXXX").string();
        if (!mkdtemp(dir.data())) std::abort();
        const std::string file = dir + "/cities.mdb";
        auto db = Database::create(file);
        CreateTariffSchema(*db);
        db->execute("BEGIN");
        for (int i = 0; i < kRows; ++i)
            db->execute("INSERT INTO us_cities (zip, City, State) VALUES (?1, ?2, ?3)",
                        {zipOf(i), "City " + std::to_string(i % 5000), "GA"});
        db->execute("COMMIT");
        return file;
    }();
    return path;
}

void BM_SeekThroughTableAccess(benchmark::State& state) {
    auto db = Database::open(citiesDb());
    auto rs = db->openTable("us_cities");
    rs->setIndex("byzip");
    int i = 0;
    for (auto _ : state) {
        rs->seek(Value(zipOf(i++ % kRows)));
        benchmark::DoNotOptimize(rs->field(1).text());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeekThroughTableAccess);

void BM_SeekWithBarePreparedStatement(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(citiesDb().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The same locking as the layer uses, so only the layer's own work differs.
    sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT zip, City, State FROM us_cities WHERE zip = ?1 LIMIT 1", -1,
                       &st, nullptr);
    int i = 0;
    for (auto _ : state) {
        const std::string key = zipOf(i++ % kRows);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            benchmark::DoNotOptimize(std::string(
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeekWithBarePreparedStatement);

void BM_WalkWholeIndex(benchmark::State& state) {
    auto db = Database::open(citiesDb());
    auto rs = db->openTable("us_cities");
    rs->setIndex("bycity");
    for (auto _ : state) {
        long n = 0;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_WalkWholeIndex)->Unit(benchmark::kMillisecond);

#ifdef QUOTIVA_SAMPLE_INSTALL
// The start-up path on the sample installation: states file, lists, database with its 29
// recordsets, lane files, settings. Argument 0: the pages checked at open; 1: as the program
// starts, the pages left to a later check.
void BM_OpenTariffData(benchmark::State& state) {
    const std::string dir = QUOTIVA_SAMPLE_INSTALL;
    SettingsStore settings("/nonexistent/user.ini", SettingsStore::CarrierFile(dir));
    const PageCheck check = state.range(0) == 0 ? PageCheck::AtOpen : PageCheck::Later;
    for (auto _ : state) {
        TariffData td;
        td.installDir = dir;
        LoadTariffData(td, settings, check);
        CloseTariffData(td);
    }
}
BENCHMARK(BM_OpenTariffData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
