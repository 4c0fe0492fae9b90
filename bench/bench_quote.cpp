// Whole quotes on the sample installation: RunQuote from the lines' classes to the laid-out
// quote grid (no window), for a fixed mix of lanes and shipments (US, cross-border,
// Canada-to-Canada and offshore lanes; one to three lines; minimum charges to 25,000 lb; a
// picked service and C.O.D.; the fuel surcharge), and the time to print one quote to PDF.
//
// The same mix is rated a second time on a copy of the installation with 50 shipping locations
// added the way the user adds them (a shipzips row, a states row per state and province, an
// inbound and an outbound discount and FAK row per region), half of them at the mix's origins.
// A bare prepared-statement seek, as in bench_table_access, is timed in the same run. The last
// lines printed are the CPU-time medians' ratios: full quote / bare seek, and
// `locations ratio R` (quote with 50 locations / quote with none).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/tab_printer.h"
#include "rating/printed_quote.h"
#include "rating/quote_run.h"
#include "tariffdata/lanes.h"
#include "tariffdata/offshore.h"
#include "tariffdata/point_window.h"
#include "tariffdata/points.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_schema.h"

namespace {

using namespace quotiva;

#ifdef QUOTIVA_SAMPLE_INSTALL
constexpr const char* kInstall = QUOTIVA_SAMPLE_INSTALL;
#else
constexpr const char* kInstall = "";
#endif

// The user's answers, always the same.
class BenchUi : public QuoteUi {
public:
    int ShowMessage(const std::string&, int, const std::string&) override { return kMsgYes; }
    float AskCodAmount() override { return 900; }
};

struct Shipment {
    std::vector<std::pair<const char*, const char*>> lines;  // weight, class
    const char* density;                                    // Canada-to-Canada lines
};

const std::vector<Shipment> kShipments = {
    {{{"300", "100"}}, "12"},
    {{{"1200", "85"}}, "25"},
    {{{"600", "100"}, {"700", "70"}}, "9"},
    {{{"300", "150"}, {"150", "70"}, {"40", "250"}}, "40"},
    {{{"4800", "65"}}, "30"},
    {{{"25000", "100"}, {"1500", "125"}}, "5"},
};

std::vector<std::string> column(Database& db, const std::string& sql) {
    std::vector<std::string> out;
    for (QueryRecordset r = db.query(sql); !r.eof(); r.moveNext()) out.push_back(r.field(0).text());
    return out;
}

struct Sample {
    std::filesystem::path tmp;
    TariffData td;
    std::unique_ptr<SettingsStore> settings;
    std::vector<QuoteState> quotes;  // ready for RunQuote
    std::string error;

    explicit Sample(int locations) {
        try {
            std::string dir =
                (std::filesystem::temp_directory_path() / "quotiva-bench-XXXXXX").string();
            if (!mkdtemp(dir.data())) throw std::runtime_error("no temporary folder");
            tmp = dir;
            // The picks below are written to the database: work on a copy, so tests that use
            // the sample installation at the same time never see them.
            const std::filesystem::path install = tmp / "install";
            std::filesystem::copy(kInstall, install, std::filesystem::copy_options::recursive);
            std::ofstream((tmp / "user.ini").string()) << "[Fuel%20Surcharge]\nfsc=12.4\n";
            settings = std::make_unique<SettingsStore>(
                (tmp / "user.ini").string(), SettingsStore::CarrierFile(install.string()));
            td.installDir = install.string();
            LoadTariffData(td, *settings);
            // A picked service and C.O.D. on every quote, as the quote window leaves them.
            td.dbTariff->execute("UPDATE accessorials SET \"temp on\" = 0");
            td.dbTariff->execute(
                "UPDATE accessorials SET \"temp on\" = 1 WHERE Name = 'C.O.D.' OR Name IN "
                "(SELECT Name FROM accessorials WHERE Name NOT LIKE 'SF%' AND Name NOT LIKE "
                "'Halvard%' AND Name <> 'C.O.D.' AND Name <> 'Single shipment' "
                "ORDER BY Name LIMIT 1)");
            if (locations > 0) addShippingLocations(locations);
            buildQuotes();
        } catch (const std::exception& e) {
            error = std::string("sample installation not usable at '") + kInstall + "': " + e.what();
        }
    }
    ~Sample() {
        if (td.dbTariff) CloseTariffData(td);
        std::error_code ec;
        std::filesystem::remove_all(tmp, ec);
    }

    // The US points the mix takes its origins from, in the order buildQuotes uses them.
    std::vector<std::string> usZips() {
        return column(*td.dbTariff, "SELECT zip FROM us_cities WHERE State NOT IN "
                                    "('AK','HI','PR') ORDER BY zip");
    }

    // The rows the shipping-location window writes for one new location, in its order, as one
    // user action.
    void addShippingLocation(const std::string& code) {
        Transaction t(*td.dbTariff);
        Recordset& zips = *td.rsShipzips;
        zips.addNew();
        zips.setField("zip", Value(code));
        zips.update();
        Recordset& states = *td.rsStates;
        std::uint8_t maxRegion = 0;
        for (std::size_t i = 0; i < td.StateList.size() && i < 60; ++i) {
            const std::uint8_t region =
                PairRegionCode(td, code, td.StateList[i].abbrev, td.StateList[i].company);
            maxRegion = std::max(maxRegion, region);
            states.addNew();
            states.setField("State", Value(td.StateList[i].abbrev));
            states.setField("zip", Value(code));
            states.setField("region", Value(static_cast<int>(region)));
            states.update();
        }
        const CachedSettings& cs = td.settings;
        for (int region = 1; region <= maxRegion; ++region)
            for (int direction : {1, 0}) {
                Recordset& d = *td.rsDiscounts;
                d.addNew();
                d.setField("zip", Value(code));
                d.setField("region", Value(region));
                d.setField("IBOB", Value(direction));
                d.setField("Floor", Value(region == 1 ? cs.HglInterFloor : cs.JointLineFloor));
                for (int c = 0; c < 11; ++c) d.setField(4 + c, Value(cs.USADefaultDiscount));
                d.update();
            }
        for (int region = 1; region <= maxRegion; ++region)
            for (int direction : {1, 0}) {
                Recordset& f = *td.rsFaktable;
                f.addNew();
                f.setField("zip", Value(code));
                f.setField("region", Value(region));
                f.setField("IBOB", Value(direction));
                f.setField("profil", Value("000102030405060708091011121314151617"));
                f.update();
            }
        t.commit();
    }

    // Half the locations at the zip3s the mix's US lanes start from, half elsewhere.
    void addShippingLocations(int count) {
        const std::vector<std::string> us = usZips();
        std::vector<std::string> codes;
        std::set<std::string> seen;
        auto take = [&](const std::string& zip) {
            const std::string code = zip.substr(0, 3);
            if (static_cast<int>(codes.size()) < count && seen.insert(code).second)
                codes.push_back(code);
        };
        for (std::size_t i = 0; static_cast<int>(codes.size()) < count / 2 && i < 400; ++i)
            if (i % 4 != 2) take(us[(i * 997) % us.size()]);
        for (std::size_t i = 0; static_cast<int>(codes.size()) < count && i < us.size(); ++i)
            take(us[(i * 7001 + 3) % us.size()]);
        for (const auto& code : codes) addShippingLocation(code);
    }

    void buildQuotes() {
        Database& db = *td.dbTariff;
        NoPointWindow window;
        std::vector<std::string> us = usZips();
        std::vector<std::string> ca = column(db, "SELECT zip FROM can_rural ORDER BY zip");
        std::vector<std::pair<std::string, std::string>> offshore;
        for (const char* st : {"AK", "HI", "PR"})
            for (const auto& z : column(db, std::string("SELECT zip FROM us_cities WHERE State = '") +
                                                st + "' ORDER BY zip LIMIT 40"))
                offshore.emplace_back(z, st);

        auto point = [&](QuoteState& q, const std::string& code, bool dest) {
            q.point(dest).Zip = code;
            return LookupPoint(td, q, window, code, dest);
        };
        std::vector<QuoteState> lanes;
        for (std::size_t i = 0; lanes.size() < 60 && i < 400; ++i) {
            QuoteState q;
            const int kind = static_cast<int>(i % 4);  // US, US to Canada, Canada, offshore
            const std::string o = kind == 2 ? ca[(i * 7) % ca.size()] : us[(i * 997) % us.size()];
            if (!point(q, o, false)) continue;
            if (kind == 3) {
                const auto& [zip, st] = offshore[(i * 13) % offshore.size()];
                q.Dest.Zip = zip;
                if (IsAlaskaNoServiceZip(td, zip) || IsSpecialServiceZip(zip)) continue;
                SetOffshoreDestination(td, q, st);
                if (!point(q, q.Dest.Zip, true)) continue;
                q.OceanCube = "120";
            } else {
                const std::string d = kind == 0 ? us[(i * 7919 + 11) % us.size()]
                                                : ca[(i * 31 + 5) % ca.size()];
                if (!point(q, d, true)) continue;
            }
            // As the main window marks them once both points are verified.
            q.Orig.IsShipLoc = IsShipLocZip(td, q, q.Orig.Zip3, false);
            q.Dest.IsShipLoc = IsShipLocZip(td, q, q.Dest.Zip3, true);
            q.GridCode = LaneGridCodeNumber(td, q.Orig.Subscript, q.Dest.Subscript);
            if (q.GridCode == kNoServiceGridCode) continue;
            lanes.push_back(q);
        }
        QuoteGrid grid;
        BenchUi ui;
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            QuoteState q = lanes[i];
            const Shipment& s = kShipments[i % kShipments.size()];
            for (std::size_t l = 0; l < s.lines.size(); ++l) {
                q.Lines[l].Weight = s.lines[l].first;
                q.Lines[l].ClassBox = s.lines[l].second;
                q.Lines[l].Density = s.density;
            }
            try {
                QuoteState probe = q;
                RunQuote(td, *settings, probe, grid, ui);
                quotes.push_back(q);
            } catch (const DataError&) {
                // A lane the sample cannot rate is left out of the mix.
            }
        }
        if (quotes.empty()) throw std::runtime_error("no lane could be rated");
    }
};

Sample& sample(int locations = 0) {
    if (locations == 0) {
        static Sample none(0);
        return none;
    }
    static Sample with(locations);
    return with;
}

bool ready(benchmark::State& state, int locations = 0) {
    if (sample(locations).error.empty()) return true;
    state.SkipWithError(sample(locations).error.c_str());
    return false;
}

// RunQuote steps 1 to 10: the rating and the layout into the grid model. The argument is the
// number of shipping locations added to the installation.
void BM_FullQuote(benchmark::State& state) {
    const int locations = static_cast<int>(state.range(0));
    if (!ready(state, locations)) return;
    Sample& s = sample(locations);
    QuoteGrid grid;
    BenchUi ui;
    std::size_t i = 0;
    for (auto _ : state) {
        QuoteState q = s.quotes[i++ % s.quotes.size()];
        RunQuote(s.td, *s.settings, q, grid, ui);
        benchmark::DoNotOptimize(grid.Rows.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["quotes_in_mix"] = static_cast<double>(s.quotes.size());
    std::size_t offshore = 0, canadian = 0;
    for (const QuoteState& q : s.quotes) {
        offshore += !q.OffshoreZip.empty();
        canadian += q.Orig.Country + q.Dest.Country > 0;
    }
    std::size_t located = 0;
    for (const QuoteState& q : s.quotes) located += q.Orig.IsShipLoc || q.Dest.IsShipLoc;
    state.counters["offshore_in_mix"] = static_cast<double>(offshore);
    state.counters["canadian_in_mix"] = static_cast<double>(canadian);
    state.counters["shiploc_in_mix"] = static_cast<double>(located);
}
BENCHMARK(BM_FullQuote)->Arg(0)->Arg(50)->Repetitions(9);

// One seek with a bare prepared statement on a 40,000-row city table, as bench_table_access
// times it: the yardstick a full quote is compared with.
constexpr int kSeekRows = 40000;

std::string seekZipOf(int i) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%05d", (i * 7919) % 99991);
    return buf;
}

void BM_BareSeek(benchmark::State& state) {
    const std::string file = (sample().tmp / "cities.mdb").string();
    {
        auto db = Database::create(file);
        CreateTariffSchema(*db);
        db->execute("BEGIN");
        for (int i = 0; i < kSeekRows; ++i)
            db->execute("INSERT INTO us_cities (zip, City, State) VALUES (?1, ?2, ?3)",
                        {seekZipOf(i), "City " + std::to_string(i % 5000), "GA"});
        db->execute("COMMIT");
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT zip, City, State FROM us_cities WHERE zip = ?1 LIMIT 1", -1,
                       &st, nullptr);
    int i = 0;
    for (auto _ : state) {
        const std::string key = seekZipOf(i++ % kSeekRows);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            benchmark::DoNotOptimize(std::string(
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareSeek)->Repetitions(9);

// One laid-out quote printed to a PDF file: printer set-up, drawing and writing the file.
void BM_PrintQuoteToPdf(benchmark::State& state) {
    if (!ready(state)) return;
    Sample& s = sample();
    QuoteGrid grid;
    BenchUi ui;
    QuoteState q = s.quotes[2 % s.quotes.size()];
    RunQuote(s.td, *s.settings, q, grid, ui);
    const std::string pdf = (s.tmp / "quote.pdf").string();
    PdfFileChooser chooser(pdf);
    std::string failure;
    for (auto _ : state) {
        PrintOnChosenPrinter(
            chooser, [&](TabOutput& out) { PrintQuote(out, grid, q.Orig.Zip, q.Dest.Zip); },
            [&](const std::string& m) { failure = m; });
    }
    if (!failure.empty()) state.SkipWithError(failure.c_str());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintQuoteToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Keeps the CPU time per iteration of every repetition, by benchmark name, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> cpuNs;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0)
                cpuNs[r.run_name.function_name +
                      (r.run_name.args.empty() ? "" : "/" + r.run_name.args)]
                    .push_back(r.GetAdjustedCPUTime() *
                                                  benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                                  benchmark::GetTimeUnitMultiplier(r.time_unit));
        ConsoleReporter::ReportRuns(runs);
    }

    double median(const std::string& name) const {
        const auto it = cpuNs.find(name);
        if (it == cpuNs.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The repetitions of the benchmarks compared are interleaved, so a change in the machine's
    // load during the run weighs on both sides of each ratio alike.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double none = reporter.median("BM_FullQuote/0");
    const double with = reporter.median("BM_FullQuote/50");
    const double seek = reporter.median("BM_BareSeek");
    std::printf("CPU time medians: full quote %.0f ns, with 50 locations %.0f ns, bare seek %.0f ns\n",
                none, with, seek);
    if (none > 0 && seek > 0) std::printf("full quote / bare seek ratio %.1f\n", none / seek);
    if (none > 0 && with > 0) std::printf("locations ratio %.2f\n", with / none);
    return 0;
}
