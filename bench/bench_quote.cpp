// Whole quotes on the sample installation: RunQuote from the lines' classes to the laid-out
// quote grid (no window), for a fixed mix of lanes and shipments (US, cross-border,
// Canada-to-Canada and offshore lanes; one to three lines; minimum charges to 25,000 lb; a
// picked service and C.O.D.; the fuel surcharge), and the time to print one quote to PDF.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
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
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"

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

    Sample() {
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

    void buildQuotes() {
        Database& db = *td.dbTariff;
        NoPointWindow window;
        std::vector<std::string> us = column(db, "SELECT zip FROM us_cities WHERE State NOT IN "
                                                 "('AK','HI','PR') ORDER BY zip");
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

Sample& sample() {
    static Sample s;
    return s;
}

bool ready(benchmark::State& state) {
    if (sample().error.empty()) return true;
    state.SkipWithError(sample().error.c_str());
    return false;
}

// RunQuote steps 1 to 10: the rating and the layout into the grid model.
void BM_FullQuote(benchmark::State& state) {
    if (!ready(state)) return;
    Sample& s = sample();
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
    state.counters["offshore_in_mix"] = static_cast<double>(offshore);
    state.counters["canadian_in_mix"] = static_cast<double>(canadian);
}
BENCHMARK(BM_FullQuote);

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

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
