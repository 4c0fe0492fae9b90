// The batch run of one origin over the sample installation's Fullzip (every destination rated
// and written to ponyout in one transaction), beside the bare cost of writing as many rows
// through one prepared SQLite insert in one transaction; and making and printing to PDF a
// Canadian rate sheet of every base city to every base city.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/print_module.h"
#include "platform/tab_printer.h"
#include "rating/batch_run.h"
#include "tariffdata/canadian_cities.h"
#include "tariffdata/tariff_data.h"
#include "windows/rate_sheet.h"

namespace {

using namespace quotiva;
namespace fs = std::filesystem;

#ifdef QUOTIVA_SAMPLE_INSTALL
constexpr const char* kInstall = QUOTIVA_SAMPLE_INSTALL;
#else
constexpr const char* kInstall = "";
#endif

// A private copy of the installation's data and grids: the runs write ponyout.
struct Copy {
    fs::path dir;
    Copy() {
        dir = fs::temp_directory_path() / ("quotiva-bench-batch-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* folder : {"data", "grids", "graphics"})
            fs::copy(fs::path(kInstall) / folder, dir / folder, fs::copy_options::recursive);
    }
    ~Copy() { fs::remove_all(dir); }
};

Copy& TheCopy() {
    static Copy copy;
    return copy;
}

void Open(TariffData& td) {
    td.installDir = TheCopy().dir.string();
    LoadClassAndZipLists(td);
    OpenTariffDatabase(td);
}

void BM_BatchRunOneOrigin(benchmark::State& state) {
    TariffData td;
    Open(td);
    QuoteState q;
    if (!VerifyBatchOrigin(td, q, "60601")) state.SkipWithError("origin not found");
    long rows = 0;
    for (auto _ : state) rows = RunBatch(td, q, {"100", "25.0", true}).rowsWritten;
    state.counters["rows"] = static_cast<double>(rows);
    CloseTariffData(td);
}
BENCHMARK(BM_BatchRunOneOrigin)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

// As many rows as the run writes, through one prepared insert in one transaction, with the
// deletion first: the floor any run that writes its rows must pay.
void BM_BarePreparedInserts(benchmark::State& state) {
    long rows = 0;
    {
        TariffData td;
        Open(td);
        QuoteState q;
        VerifyBatchOrigin(td, q, "60601");
        rows = RunBatch(td, q, {"100", "25.0", true}).rowsWritten;
        CloseTariffData(td);
    }
    sqlite3* db = nullptr;
    sqlite3_open((TheCopy().dir / "data" / "q2002.mdb").string().c_str(), &db);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO ponyout (ORIGIN, DEST, Class, minchg, L5C, r5c, r1m, r2m, r5m, "
                       "r10m, r15m, r20m, r25m, r30m) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                       "?10, ?11, ?12, ?13, ?14)",
                       -1, &ins, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM ponyout", nullptr, nullptr, nullptr);
        for (long i = 0; i < rows; ++i) {
            const std::string dest = std::to_string(10000 + i);
            sqlite3_bind_text(ins, 1, "60601", -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 2, dest.c_str(), static_cast<int>(dest.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, "100", -1, SQLITE_STATIC);
            for (int c = 0; c < 11; ++c) sqlite3_bind_double(ins, 4 + c, 12.34 + c + i % 97);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(ins);
    sqlite3_close(db);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BarePreparedInserts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

// Every base city to every base city: the sheet made, read back and printed to a PDF file.
void BM_RateSheetEveryBaseCity(benchmark::State& state) {
    TariffData td;
    Open(td);
    const std::vector<std::string> items = BaseCityItems(td);
    const std::string pdf = (TheCopy().dir / "sheet.pdf").string();
    for (auto _ : state) {
        QuoteState q;
        MakeCanadaRateSheet(td, q, items.front(), items, "10.5");
        const std::vector<RateSheetRow> rows = ReadRateSheetRows(td);
        PdfFileChooser chooser(pdf);
        PrintOnChosenPrinter(
            chooser,
            [&](TabOutput& out) {
                PrintRateSheetPages(out, rows, 1, td.EffectiveDate, td.path("graphics/ratesheet.png"));
            },
            [&](const std::string& e) { state.SkipWithError(e.c_str()); });
        EmptyRateSheetTable(td);
    }
    state.counters["cities"] = static_cast<double>(items.size());
    CloseTariffData(td);
}
BENCHMARK(BM_RateSheetEveryBaseCity)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // Not run from the program's folder: the print module the build made.
    quotiva::SetPrintModulePath(QUOTIVA_PRINT_MODULE);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
