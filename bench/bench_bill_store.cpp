// The bill store's costs: saving and reloading a five-line bill, and the lookups, usage lists,
// delete and save of a store that holds 10,000 bills. Every save and delete is one committed
// transaction with SQLite's default journal and sync, so the times include writing to disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "billoflading/bill_store.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_transaction.h"
#include "tariffdata/tariff_schema.h"

namespace {

using namespace quotiva;

constexpr int kStoredBills = 10000;

// A store in a fresh temporary folder with 20 parties and 50 commodities, and `bills` bills of
// five lines each (stored in one transaction: seeding is not what is measured).
struct BenchStore {
    explicit BenchStore(int bills) {
        std::string dir =
            (std::filesystem::temp_directory_path() / "quotiva-bench-XXXXXX").string();
        if (!mkdtemp(dir.data())) std::abort();
        folder = dir;
        db = Database::create(dir + "/q2002.mdb");
        CreateTariffSchema(*db);
        store = std::make_unique<BillStore>(*db);
        Transaction t(*db);
        for (int i = 1; i <= 20; ++i)
            store->SaveParty(false, 0,
                             {"Party " + std::to_string(i), "1 Main St", "Holtsville", "00501",
                              "NY", true, true, true});
        for (int i = 1; i <= 50; ++i)
            store->SaveCommodity(false, 0,
                                 {"Commodity " + std::to_string(i), "10", "", "100", false});
        for (int n = 1; n <= bills; ++n) store->SaveBill(false, 0, bill(n));
        t.commit();
    }
    ~BenchStore() {
        store.reset();
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Bill n: its parties and five commodities vary with n; every tenth bill has a note.
    static BillEntry bill(int n) {
        BillEntry e;
        e.number = "B" + std::to_string(n);
        e.date = "12/17/2026";
        e.shipper = "Party " + std::to_string(n % 20 + 1);
        e.consignee = "Party " + std::to_string((n + 7) % 20 + 1);
        e.billTo = "...choose a bill-to party";
        if (n % 10 == 0) e.instructions = "Deliver to dock " + std::to_string(n % 7);
        for (int i = 0; i < kBillLineCount; ++i)
            e.lines[i] = {"Commodity " + std::to_string((n + i) % 50 + 1), "2",
                          std::to_string(100 + i)};
        return e;
    }

    std::string folder;
    std::unique_ptr<Database> db;
    std::unique_ptr<BillStore> store;
};

BenchStore& bigStore() {
    static BenchStore s(kStoredBills);
    return s;
}

void BM_SaveFiveLineBill(benchmark::State& state) {
    BenchStore s(10);
    int n = 1000;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store->SaveBill(false, 0, BenchStore::bill(++n)));
}
BENCHMARK(BM_SaveFiveLineBill)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ReloadFiveLineBill(benchmark::State& state) {
    BenchStore s(10);
    StoredBill b;
    for (auto _ : state) {
        const BillId id = s.store->FindBillId("B7");
        benchmark::DoNotOptimize(s.store->LoadBill(id, b));
    }
    if (b.lines.size() != 5) state.SkipWithError("the bill did not come back with five lines");
}
BENCHMARK(BM_ReloadFiveLineBill)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FindLastBillOf10000(benchmark::State& state) {
    BillStore& store = *bigStore().store;
    const std::string last = "B" + std::to_string(kStoredBills);
    for (auto _ : state) benchmark::DoNotOptimize(store.FindBillId(last));
}
BENCHMARK(BM_FindLastBillOf10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_NextBillIdOf10000(benchmark::State& state) {
    BillStore& store = *bigStore().store;
    for (auto _ : state) benchmark::DoNotOptimize(store.NextBillId());
}
BENCHMARK(BM_NextBillIdOf10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BillsUsingPartyOf10000(benchmark::State& state) {
    BillStore& store = *bigStore().store;
    for (auto _ : state) benchmark::DoNotOptimize(store.BillsUsingParty(5));
}
BENCHMARK(BM_BillsUsingPartyOf10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BillsUsingCommodityOf10000(benchmark::State& state) {
    BillStore& store = *bigStore().store;
    for (auto _ : state) benchmark::DoNotOptimize(store.BillsUsingCommodity(17));
}
BENCHMARK(BM_BillsUsingCommodityOf10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Deletes a bill from the middle; it is put back, untimed, under a new identifier so the store
// keeps its size.
void BM_DeleteBillOf10000(benchmark::State& state) {
    BillStore& store = *bigStore().store;
    int n = kStoredBills / 2;
    for (auto _ : state) {
        state.PauseTiming();
        const BillId id = store.FindBillId("B" + std::to_string(++n));
        state.ResumeTiming();
        benchmark::DoNotOptimize(store.DeleteBill(id));
        state.PauseTiming();
        store.SaveBill(false, 0, BenchStore::bill(n));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteBillOf10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Saves a new bill (its number checked as a new bill's is) and deletes it again, untimed.
void BM_SaveBillOf10000(benchmark::State& state) {
    BillStore& store = *bigStore().store;
    const BillEntry e = BenchStore::bill(kStoredBills + 1);
    for (auto _ : state) {
        const BillId id = store.SaveBill(false, 0, e);
        state.PauseTiming();
        store.DeleteBill(id);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveBillOf10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
