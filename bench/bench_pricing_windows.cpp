// The default program window as the user meets it, with real widgets on the offscreen platform
// over a copy of the sample installation: from the main window's Discounts link to the window
// shown, and its Done (every box checked, the four rows and the floor stored in one
// transaction).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/modal_runner.h"
#include "windows/app_context.h"
#include "windows/form3.h"
#include "windows/link_label.h"
#include "windows/simple_discount_window.h"

namespace {

using Clock = std::chrono::steady_clock;

class InstallCopy {
public:
    InstallCopy() : tmp_(QDir::tempPath() + "/quotiva-bench-XXXXXX") {
        namespace fs = std::filesystem;
        const fs::path from(QUOTIVA_SAMPLE_INSTALL);
        for (const char* sub : {"data", "grids", "graphics"})
            if (fs::exists(from / sub))
                fs::copy(from / sub, fs::path(dir()) / sub, fs::copy_options::recursive);
    }
    std::string dir() const { return tmp_.path().toStdString(); }

private:
    QTemporaryDir tmp_;
};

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

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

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

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
