// The bill editor's costs with real widgets on the offscreen platform, over a copy of the sample
// installation holding 10,000 bills: filling and writing a bill's front page, opening the editor,
// choosing a number from its list, and saving an edited bill until it shows again. Saves commit
// with SQLite's default journal and sync, so their times include writing to disk.
#include <benchmark/benchmark.h>

#include "window_bench.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <memory>
#include <string>

#include "billoflading/bill_print.h"
#include "billoflading/bill_store.h"
#include "platform/message_box.h"
#include "platform/modal_runner.h"
#include "platform_core/document_opener.h"
#include "platform_core/pdf_module.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/table_transaction.h"
#include "windows/app_context.h"
#include "windows/bill_window.h"

namespace {

using namespace quotiva;

constexpr int kStoredBills = 10000;

class NoOpener : public DocumentOpener {
  public:
    void Open(const std::string&, DesktopOpeningDone done) override { done({}); }
};

// A copy of the sample installation with 10,000 five-line bills (seeded in one transaction).
struct Program {
    bench::InstallCopy copy;
    AppContext ctx;
    ScriptedModalRunner runner;
    ScriptedMessageBox boxes;
    std::unique_ptr<BillStore> store;

    Program() {
        const std::string dir = copy.dir();
        ctx.td.installDir = dir;
        ctx.settings =
            std::make_unique<SettingsStore>(dir + "/user.ini", SettingsStore::CarrierFile(dir));
        ctx.modal = &runner;
        ctx.msgBox = &boxes;
        LoadTariffData(ctx.td, *ctx.settings);
        store = std::make_unique<BillStore>(*ctx.td.dbTariff);
        Transaction t(*ctx.td.dbTariff);
        for (int i = 1; i <= 20; ++i)
            store->SaveParty(false, 0,
                             {"Party " + std::to_string(i), "1 Main St", "Holtsville", "00501",
                              "NY", true, true, true});
        for (int i = 1; i <= 50; ++i)
            store->SaveCommodity(false, 0,
                                 {"Commodity " + std::to_string(i), "10", "1", "100", i % 9 == 0});
        for (int n = 1; n <= kStoredBills; ++n) store->SaveBill(false, 0, bill(n));
        t.commit();
    }
    ~Program() { CloseTariffData(ctx.td); }

    static BillEntry bill(int n) {
        BillEntry e;
        e.number = "B" + std::to_string(n);
        e.date = "12/17/2026";
        e.proNumber = "123456782";
        e.shipper = "Party " + std::to_string(n % 20 + 1);
        e.consignee = "Party " + std::to_string((n + 7) % 20 + 1);
        if (n % 10 == 0) e.instructions = "Deliver to dock " + std::to_string(n % 7);
        for (int i = 0; i < kBillLineCount; ++i)
            e.lines[i] = {"Commodity " + std::to_string((n + i) % 50 + 1), "2",
                          std::to_string(100 + i)};
        return e;
    }
};

Program& program() {
    static Program p;
    return p;
}

void BM_FillAndWriteBillPdf(benchmark::State& state) {
    Program& p = program();
    NoOpener opener;
    const auto openings = std::make_shared<PrintRunOpenings>([](const PrintFailure&) {});
    const std::string out = p.copy.dir() + "/out";
    const BillId id = p.store->FindBillId("B5000");
    for (auto _ : state) {
        const auto failures =
            PrintBill(*p.store, id, p.ctx.td.installDir, out, false, opener, openings);
        if (!failures.empty()) state.SkipWithError(failures.front().description.c_str());
    }
}
BENCHMARK(BM_FillAndWriteBillPdf)->Unit(benchmark::kMillisecond);

void BM_OpenEditorWith10000Bills(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        frmBL w(p.ctx);
        benchmark::DoNotOptimize(w.ShownBillId());
    }
}
BENCHMARK(BM_OpenEditorWith10000Bills)->Unit(benchmark::kMillisecond);

void BM_ChooseNumberWith10000Bills(benchmark::State& state) {
    Program& p = program();
    frmBL w(p.ctx);
    int i = 0;
    for (auto _ : state) {
        i = (i + 3571) % w.cmbBillNbr->count();
        w.cmbBillNbr->setCurrentIndex(i);
        w.cmbBillNbr_Click();
    }
}
BENCHMARK(BM_ChooseNumberWith10000Bills)->Unit(benchmark::kMillisecond);

void BM_SaveAndReloadBillInEditor(benchmark::State& state) {
    Program& p = program();
    frmBL w(p.ctx);
    int n = 0;
    for (auto _ : state) {
        w.mlblEdit_Click();
        w.txtPONbr->setText(QString::number(++n % 1000));
        w.mlblSave_Click();
        if (w.Mode() == EditorMode::Editing) state.SkipWithError("the save was refused");
    }
}
BENCHMARK(BM_SaveAndReloadBillInEditor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Not run from the program's folder: the PDF forms module the build made, loaded before the
    // timing starts, as a program that has printed once has it.
    quotiva::SetPdfModulePath(QUOTIVA_PDF_MODULE);
    quotiva::LoadedPdfModule();
    return quotiva::bench::RunWindowBenchmarks(argc, argv);
}
