// The shipping-location pricing as the user meets it, with real widgets on the offscreen platform
// over a copy of the sample installation: showing the discount-program window (location list,
// boxes and the 51 shapes of the map), one click on the map (its transaction and the fill), and
// adding a location with all of its rows (one transaction).
#include <benchmark/benchmark.h>

#include "window_bench.h"

#include <QApplication>
#include <memory>

#include "pricing/ship_locations.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"
#include "windows/app_context.h"
#include "windows/discounts_window.h"

namespace {

class Fixture {
public:
    Fixture() {
        ctx.td.installDir = dir();
        ctx.settings = std::make_unique<quotiva::SettingsStore>(
            dir() + "/user.ini", quotiva::SettingsStore::CarrierFile(dir()));
        quotiva::LoadTariffData(ctx.td, *ctx.settings);
        for (const char* c : {"432", "100"}) {
            std::string code;
            quotiva::AddShipLocation(ctx.td, c, code);
        }
        window = std::make_unique<quotiva::frmDiscounts>(ctx, quotiva::DiscountWindowLinks{});
        window->show();
    }
    ~Fixture() {
        window.reset();
        quotiva::CloseTariffData(ctx.td);
    }
    std::string dir() const { return copy_.dir(); }

    quotiva::bench::InstallCopy copy_;
    quotiva::AppContext ctx;
    std::unique_ptr<quotiva::frmDiscounts> window;
};

void BM_ShowDiscountsWindow(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.window->Form_Activate();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ShowDiscountsWindow)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_MapClick(benchmark::State& state) {
    Fixture f;
    f.window->Form_Activate();
    int i = 0;
    for (auto _ : state) {
        // Alternate regions so every click changes the row.
        f.ctx.pricing.CurRegion = static_cast<std::uint8_t>(2 + (i++ % 2));
        f.window->Rose1_ShapeClick("Ohio");
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MapClick)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_AddShipLocation(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        std::string code;
        quotiva::AddShipLocation(f.ctx.td, "481", code);
        state.PauseTiming();
        quotiva::DeleteShipLocation(f.ctx.td, "481");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddShipLocation)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) { return quotiva::bench::RunWindowBenchmarks(argc, argv); }
