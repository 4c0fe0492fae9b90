/*
 * Builds a bill's PDF pages, writes them to disk and has the desktop open them. PrintBill returns
 * the PDF and data failures met while building or writing; failures to open arrive through
 * callbacks into the shared PrintRunOpenings, which tells at most one per run.
 */
#include "billoflading/bill_print.h"

#include <filesystem>

#include "billoflading/bill_editor.h"
#include "platform_core/document_opener.h"
#include "tariffdata/data_error.h"

namespace quotiva {

std::size_t PrintRunOpenings::Add() {
    pages_.emplace_back();
    return pages_.size() - 1;
}

void PrintRunOpenings::Answer(std::size_t place, std::optional<PrintFailure> failure) {
    // Only the first answer for a known place counts.
    if (place >= pages_.size() || pages_[place].answered) return;
    pages_[place] = {true, std::move(failure)};
    if (told_) return;
    // Pages are scanned in the order added, and the scan stops at one still unanswered. If page 1
    // fails first, nothing is told until page 0 answers; should page 0 fail too, its failure is
    // the one told.
    for (const Page& page : pages_) {
        if (!page.answered) return;
        if (!page.failure) continue;
        // Told before the telling, which may wait for the user while other answers come in.
        told_ = true;
        // The failure may belong to another page than the one just answered. The copy stays valid
        // while tell_ runs, whatever is added to pages_ meanwhile.
        const PrintFailure failure = *page.failure;
        tell_(failure);
        return;
    }
}

namespace {

// Hands a written page to the desktop; what it answers goes to the run's openings.
void openPage(DocumentOpener& opener, const std::string& path,
              const std::shared_ptr<PrintRunOpenings>& openings) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    const std::string full = ec ? path : absolute.lexically_normal().string();
    // The place is taken before Open, since the callback needs it. Capturing by value, the shared
    // pointer included, keeps everything alive until the answer comes.
    const std::size_t place = openings->Add();
    opener.Open(full, [openings, place, full](const DesktopOpening& how) {
        if (how.shown()) {
            openings->Answer(place, std::nullopt);
            return;
        }
        const bool started = how.result != DesktopOpening::Result::NotStarted;
        openings->Answer(place, PrintFailure{started ? kErrPdfNotShown : kErrPdfOpen,
                                             (started ? "The desktop could not show "
                                                      : "No program could be started to show ") +
                                                 full + " (" + how.detail +
                                                 "). The file is written; open it with a PDF "
                                                 "viewer to print it."});
    });
}

}  // namespace

std::vector<PrintFailure> PrintBill(BillStore& store, BillId id, const std::string& installDir,
                                    const std::string& outputDir, bool printBack,
                                    DocumentOpener& opener,
                                    const std::shared_ptr<PrintRunOpenings>& openings) {
    std::vector<PrintFailure> failures;
    try {
        std::vector<PdfFieldValue> fields;
        for (auto& [name, value] : BillFormFields(LoadBillFormData(store, id)))
            fields.push_back({name, value});
        const std::string front = outputDir + "/" + kBillFrontFile;
        SavePdfFile(front, FillPdfForm(installDir + "/BL/BLFront.PDF", fields));
        openPage(opener, front, openings);
        // The front is already handed over here, so a failure with the back does not take it back.
        if (printBack) {
            const std::string back = outputDir + "/" + kBillBackFile;
            SavePdfFile(back, CopyPdf(installDir + "/BLback.pdf"));
            openPage(opener, back, openings);
        }
    } catch (const PdfError& e) {
        failures.push_back({e.number(), e.what()});
    } catch (const DataError& e) {
        failures.push_back({e.number(), e.description()});
    }
    return failures;
}

}  // namespace quotiva
