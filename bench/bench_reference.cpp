// The reference windows as the user meets them, with real widgets on the offscreen platform
// over a copy of the sample installation: the Detail link to the rules viewer showing its first
// subject's page, and the help viewer opened on the keyword search with one keyword typed.
#include <benchmark/benchmark.h>

#include "window_bench.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/help_viewer.h"
#include "platform/modal_runner.h"
#include "platform_core/web_page_opener.h"
#include "tariffdata/settings_store.h"
#include "windows/app_context.h"
#include "windows/form3.h"
#include "windows/reference_windows.h"
#include "windows/tariff_rules_window.h"

namespace {

using quotiva::bench::InstallCopy;
using quotiva::bench::Median;

using Clock = std::chrono::steady_clock;

// Shows the viewer, notes when it is on screen with its events handled, checks that it shows a
// page, and closes it.
class TimingRunner : public quotiva::ModalRunner {
public:
    void RunModal(QDialog& dialog) override {
        dialog.show();
        QApplication::processEvents();
        shownAt = Clock::now();
        if (auto* rules = dynamic_cast<quotiva::frmTrfDetail*>(&dialog)) pageShown = rules->PageFound();
        dialog.reject();
    }
    Clock::time_point shownAt;
    bool pageShown = false;
};

struct Program {
    InstallCopy copy;
    quotiva::AppContext ctx;
    TimingRunner runner;
    quotiva::RecordingWebPageOpener web;
    std::unique_ptr<quotiva::Form3> main;

    Program() {
        ctx.td.installDir = copy.dir();
        ctx.settings = std::make_unique<quotiva::SettingsStore>(
            copy.dir() + "/user.ini", quotiva::SettingsStore::CarrierFile(copy.dir()));
        ctx.modal = &runner;
        main = std::make_unique<quotiva::Form3>(ctx);
        main->Form_Load();
        quotiva::WireReferenceWindows(ctx, main.get(), web);
        main->show();
        main->Form_Activate();
        QApplication::processEvents();
    }
    ~Program() {
        main.reset();
        quotiva::CloseTariffData(ctx.td);
    }
};

// From the Detail link's action to the viewer on screen with the first subject's page.
void BM_DetailToRulesViewerFirstPage(benchmark::State& state) {
    Program p;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        p.ctx.windows.TariffRules();
        const double elapsed = std::chrono::duration<double>(p.runner.shownAt - start).count();
        if (!p.runner.pageShown) state.SkipWithError("the first page was not shown");
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1000);
        QApplication::processEvents();
    }
    state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_DetailToRulesViewerFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond);

// A new help viewer opened on the keyword search (reading the help set), then one keyword typed
// and the list filtered, on screen.
void BM_HelpOpenAndKeywordFilter(benchmark::State& state) {
    Program p;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        p.ctx.windows.Help(p.main->HelpFile(), quotiva::kHelpPartialKey, 0);
        quotiva::HelpViewer* viewer = quotiva::FindHelpViewer(p.main.get());
        viewer->txtKeyword->setText("fuel");
        QApplication::processEvents();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (viewer->lstKeywords->count() != 1) state.SkipWithError("the filter did not find the keyword");
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1000);
        delete viewer;  // the next opening builds the viewer and reads the set afresh
        QApplication::processEvents();
    }
    state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_HelpOpenAndKeywordFilter)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return quotiva::bench::RunWindowBenchmarks(argc, argv); }
