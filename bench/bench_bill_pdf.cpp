// A bill of lading's pages as PDF, without a window or a database: the sample installation's
// front page template filled with a whole bill (three parties, instructions and five lines),
// and that page written with the terms page copied beside it, as printing a bill does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "billoflading/bill_form.h"
#include "platform_core/pdf_form.h"
#include "platform_core/pdf_module.h"

namespace {

using namespace quotiva;

const std::string kInstall = QUOTIVA_SAMPLE_INSTALL;

std::vector<PdfFieldValue> wholeBill() {
    BillFormData b;
    b.date = "12/17/2026";
    b.number = "BL-1001";
    b.pro = "123456782";
    b.poNumber = "PO 77";
    b.shipper = {"Plymouth Tool & Die", "400 Main St", "Plymouth", "MI", "48170"};
    b.consignee = {"Société Générale du Québec", "1 Rue Sainte-Catherine", "Montréal", "QC",
                   "H3B1A1"};
    b.billTo = BillFormParty{"Freight Payables", "PO Box 9", "Dallas", "TX", "75201"};
    b.instructions = "Call before delivery. Dock 4 takes trailers up to 53 feet; ask for the "
                     "night foreman, who keeps the keys to the gate.";
    for (int i = 0; i < 5; ++i)
        b.lines[i] = {std::to_string(i + 2), i % 2 ? " " : "X", "Machine parts, crated",
                      "114160", "85", std::to_string(400 + 100 * i)};
    std::vector<PdfFieldValue> fields;
    for (auto& [name, value] : BillFormFields(b)) fields.push_back({name, value});
    return fields;
}

void BM_FillSampleBillForm(benchmark::State& state) {
    const auto fields = wholeBill();
    for (auto _ : state)
        benchmark::DoNotOptimize(FillPdfForm(kInstall + "/BL/BLFront.PDF", fields));
}
BENCHMARK(BM_FillSampleBillForm)->Unit(benchmark::kMillisecond);

void BM_WriteSampleBillPages(benchmark::State& state) {
    const auto fields = wholeBill();
    std::string dir = (std::filesystem::temp_directory_path() / "quotiva-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    for (auto _ : state) {
        SavePdfFile(dir + "/BL.pdf", FillPdfForm(kInstall + "/BL/BLFront.PDF", fields));
        SavePdfFile(dir + "/BLback.pdf", CopyPdf(kInstall + "/BLback.pdf"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteSampleBillPages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Not run from the program's folder: the PDF forms module the build made, loaded before the
    // timing starts, as a program that has printed once has it.
    quotiva::SetPdfModulePath(QUOTIVA_PDF_MODULE);
    quotiva::LoadedPdfModule();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
