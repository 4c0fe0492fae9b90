// The default program window as the user meets it, with real widgets on the offscreen platform
// over a copy of the sample installation: from the main window's Discounts link to the window
// shown, and its Done (every box checked, the four rows and the floor stored in one
// transaction).
#include <benchmark/benchmark.h>

#include "window_bench.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/modal_runner.h"
#include "windows/app_context.h"
#include "windows/form3.h"
#include "windows/link_label.h"
#include "windows/simple_discount_window.h"

namespace {

using quotiva::bench::InstallCopy;
using quotiva::bench::Median;

using Clock = std::chrono::steady_clock;

// Shows the window, notes when it is on screen with its events handled, then runs `act` on it.
class TimingRunner : public quotiva::ModalRunner {
public:
    void RunModal(QDialog& dialog) override {
        dialog.show();
        QApplication::processEvents();
        shownAt = Clock::now();
        if (act) act(dialog);
        if (dialog.isVisible()) dialog.reject();
    }
    Clock::time_point shownAt;
    std::function<void(QDialog&)> act;
};

struct Program {
    InstallCopy copy;
    quotiva::AppContext ctx;
    TimingRunner runner;
    std::unique_ptr<quotiva::Form3> main;

    Program() {
        ctx.td.installDir = copy.dir();
        ctx.settings = std::make_unique<quotiva::SettingsStore>(
            copy.dir() + "/user.ini", quotiva::SettingsStore::CarrierFile(copy.dir()));
        ctx.modal = &runner;
        ctx.ShowDiscountWindows = [this](bool byShipLocation) {
            if (!byShipLocation) quotiva::RunSimpleDiscountWindow(ctx, main.get());
        };
        main = std::make_unique<quotiva::Form3>(ctx);
        main->Form_Load();
        main->show();
        main->Form_Activate();
        QApplication::processEvents();
    }
    ~Program() {
        main.reset();
        quotiva::CloseTariffData(ctx.td);
    }
    void ClickDiscounts() {
        emit main->findChild<quotiva::LinkLabel*>("lblDiscounts")->clicked();
    }
};

void BM_DiscountsLinkToWindowShown(benchmark::State& state) {
    Program p;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        p.ClickDiscounts();
        const double elapsed = std::chrono::duration<double>(p.runner.shownAt - start).count();
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1000);
        QApplication::processEvents();
    }
    state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_DiscountsLinkToWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond);

// Done with a changed domestic discount and floor, alternating values so each store writes.
void BM_DefaultProgramDone(benchmark::State& state) {
    Program p;
    std::vector<double> ms;
    int i = 0;
    double elapsed = 0;
    p.runner.act = [&](QDialog& d) {
        const QString v = (i++ % 2) ? "31.5" : "32.5";
        d.findChild<QLineEdit*>("txtUSA")->setText(v);
        d.findChild<QLineEdit*>("txtUSAFloor")->setText(v + "0");
        auto* done = d.findChild<quotiva::LinkLabel*>("lblDone");
        const auto start = Clock::now();
        emit done->clicked();
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        p.ClickDiscounts();
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1000);
        QApplication::processEvents();
    }
    state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_DefaultProgramDone)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return quotiva::bench::RunWindowBenchmarks(argc, argv); }
