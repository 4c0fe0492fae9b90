// The quote as the user meets it, with real widgets on the offscreen platform over a copy of the
// sample installation: from the Rate command of the main window to the quote window shown, and
// the rate table's time to fill (computing and painting every cell).
#include <benchmark/benchmark.h>

#include "window_bench.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/modal_runner.h"
#include "rating/quote_run.h"
#include "windows/app_context.h"
#include "windows/form3.h"
#include "windows/quote_session.h"
#include "windows/rate_table_window.h"

namespace {

using quotiva::bench::InstallCopy;
using quotiva::bench::Median;

using Clock = std::chrono::steady_clock;

// Shows the quote window, notes when it is on screen with its events handled, and closes it.
class TimingRunner : public quotiva::ModalRunner {
public:
    void RunModal(QDialog& dialog) override {
        dialog.show();
        QApplication::processEvents();
        shownAt = Clock::now();
        dialog.reject();
    }
    Clock::time_point shownAt;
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
        main = std::make_unique<quotiva::Form3>(ctx);
        main->Form_Load();
        main->setQuoteRunner([this] { quotiva::RateFromMainWindow(ctx, main.get()); });
        main->show();
        main->Form_Activate();
    }
    ~Program() {
        main.reset();
        quotiva::CloseTariffData(ctx.td);
    }
    void Type(const char* orig, const char* dest, const char* weight, const char* cls) {
        main->findChild<QLineEdit*>("txtOzip")->setText(orig);
        main->txtOzip_LostFocus();
        main->findChild<QLineEdit*>("txtdzip")->setText(dest);
        main->txtdzip_LostFocus();
        main->findChild<QLineEdit*>("txtWeight(0)")->setText(weight);
        main->findChild<QComboBox*>("cmbclass(0)")->setCurrentText(cls);
    }
};

void BM_RateToQuoteWindowShown(benchmark::State& state) {
    Program p;
    p.Type("48170", "60601", "1200", "85");
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        p.main->lblrate_Click();
        const double elapsed =
            std::chrono::duration<double>(p.runner.shownAt - start).count();
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1000);
        QApplication::processEvents();
    }
    state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_RateToQuoteWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond);

// Clearing the table and printing heading and rows, painted, alternating gross and net.
void BM_RateTableFill(benchmark::State& state) {
    Program p;
    p.Type("48170", "60601", "1200", "85");
    p.main->lblrate_Click();  // the quote the table is opened from
    quotiva::frmRateTable table(p.ctx.td, p.ctx.q);
    table.show();
    QApplication::processEvents();
    std::uint8_t net = 0;
    for (auto _ : state) {
        net ^= 1;
        table.DisplayRateTable(net);
        table.surface()->repaint();
    }
}
BENCHMARK(BM_RateTableFill)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return quotiva::bench::RunWindowBenchmarks(argc, argv); }
