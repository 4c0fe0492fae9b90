// What rating a shipment costs on the sample installation, over a fixed mix of one-line and
// five-line shipments on US, cross-border and Canadian lanes:
//   BM_RateQuote              the whole rating: classes, FAK profile, grid line and lane factors,
//                             lane flags, discount program and floor, weight-break charges;
//   BM_RateAfterGridLine      the same with the grid line and lane factors already read: lane
//                             flags, discount program and floor, weight-break charges;
//   BM_BreakChargesOnly       the weight-break charges alone, with everything they read in hand:
//                             the arithmetic without any data access.
// Each counts quotes per second.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rating/break_charges.h"
#include "rating/discount_levels.h"
#include "rating/quote_run.h"
#include "tariffdata/lanes.h"
#include "tariffdata/point_window.h"
#include "tariffdata/points.h"
#include "tariffdata/quote_state.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"

namespace {

using namespace quotiva;

#ifdef QUOTIVA_SAMPLE_INSTALL
constexpr const char* kInstall = QUOTIVA_SAMPLE_INSTALL;
#else
constexpr const char* kInstall = "";
#endif

struct LaneEnds {
    const char* orig;
    const char* dest;
};

// Real points of the sample: US lanes (one with a New York ZIP3 factor, one from Los Angeles,
// one into the Florida Keys), both cross-border directions, and Canadian lanes on the dense and
// the ordinary grids.
constexpr LaneEnds kLanes[] = {
    {"30301", "75201"},   {"55401", "10001"},   {"90001", "60601"},
    {"10001", "33040"},   {"60601", "M4E1A1"},  {"M4E1A1", "30301"},
    {"M4E1A1", "T1Y1A1"}, {"H1B1A1", "V5K1A1"}, {"M4E1A1", "T1L1A1"},
};

struct Sample {
    TariffData td;
    std::vector<QuoteState> quotes;  // the mix: each lane with one line, then with five
    std::string error;

    Sample() {
        try {
            td.installDir = kInstall;
            // Only the carrier's settings matter here; the user file is never written.
            const auto userFile = std::filesystem::temp_directory_path() / "quotiva-bench.ini";
            SettingsStore settings(userFile.string(), SettingsStore::CarrierFile(td.installDir));
            LoadTariffData(td, settings);
            for (const auto& l : kLanes) {
                QuoteState q;
                if (!verify(q, l)) return;
                setLines(q, 1);
                quotes.push_back(q);
                setLines(q, 5);
                quotes.push_back(q);
            }
            // Read each lane's grid line and factors once, for the benchmarks that start after.
            for (auto& q : quotes) RateQuote(td, q);
        } catch (const std::exception& e) {
            error = std::string("sample installation not usable at '") + kInstall +
                    "': " + e.what();
        }
    }

    bool verify(QuoteState& q, const LaneEnds& l) {
        NoPointWindow window;
        q.Orig.Zip = l.orig;
        q.Dest.Zip = l.dest;
        if (!LookupPoint(td, q, window, l.orig, false) ||
            !LookupPoint(td, q, window, l.dest, true)) {
            error = std::string("cannot verify ") + l.orig + " to " + l.dest;
            return false;
        }
        q.Orig.IsShipLoc = IsShipLocZip(td, q, q.Orig.Zip3, false);
        q.Dest.IsShipLoc = IsShipLocZip(td, q, q.Dest.Zip3, true);
        q.GridCode = LaneGridCodeNumber(td, q.Orig.Subscript, q.Dest.Subscript);
        if (q.GridCode == kNoServiceGridCode) {
            error = std::string("no service from ") + l.orig + " to " + l.dest;
            return false;
        }
        return true;
    }

    static void setLines(QuoteState& q, int count) {
        static const char* const kWeights[] = {"1200", "340", "75.5", "2210", "615"};
        static const char* const kClasses[] = {"85", "100", "250", "65", "125"};
        static const char* const kDensities[] = {"12", "7.5", "3", "40", "5"};
        for (int i = 0; i < kLineCount; ++i) {
            CommodityLine& line = q.Lines[static_cast<std::size_t>(i)];
            line = CommodityLine();
            if (i >= count) continue;
            line.Weight = kWeights[i];
            line.ClassBox = kClasses[i];
            line.Density = kDensities[i];
        }
    }
};

Sample& sample() {
    static Sample s;
    return s;
}

bool ready(benchmark::State& state) {
    if (sample().error.empty() && !sample().quotes.empty()) return true;
    state.SkipWithError(sample().error.c_str());
    return false;
}

void BM_RateQuote(benchmark::State& state) {
    if (!ready(state)) return;
    TariffData& td = sample().td;
    std::vector<QuoteState>& quotes = sample().quotes;
    std::size_t i = 0;
    for (auto _ : state) {
        QuoteState& q = quotes[i++ % quotes.size()];
        RateQuote(td, q);
        benchmark::DoNotOptimize(q.Break.NetCharge.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RateQuote);

void BM_RateAfterGridLine(benchmark::State& state) {
    if (!ready(state)) return;
    TariffData& td = sample().td;
    std::vector<QuoteState>& quotes = sample().quotes;
    std::size_t i = 0;
    for (auto _ : state) {
        QuoteState& q = quotes[i++ % quotes.size()];
        SetLaneFlags(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
        q.MinChargeApplies = false;
        LoadDiscountLevels(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
        q.Break.LineChargeSum = 0;
        ComputeBreakCharges(q);
        benchmark::DoNotOptimize(q.Break.NetCharge.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RateAfterGridLine);

void BM_BreakChargesOnly(benchmark::State& state) {
    if (!ready(state)) return;
    std::vector<QuoteState>& quotes = sample().quotes;
    std::size_t i = 0;
    for (auto _ : state) {
        QuoteState& q = quotes[i++ % quotes.size()];
        ComputeBreakCharges(q);
        benchmark::DoNotOptimize(q.Break.NetCharge.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BreakChargesOnly);

}  // namespace

BENCHMARK_MAIN();
