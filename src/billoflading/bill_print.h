#pragma once
// A bill of lading as PDF documents: its front page filled from the stored bill, and the terms
// page when asked, each written whole to the output folder and then handed to the desktop to
// open. Nothing here shows a window.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "billoflading/bill_store.h"
#include "platform_core/pdf_form.h"

namespace quotiva {

class DocumentOpener;

// The files PrintBill writes in its output folder.
inline const char* const kBillFrontFile = "BL.pdf";
inline const char* const kBillBackFile = "BLback.pdf";

// What failed, with its number and description.
struct PrintFailure {
    int number = 0;
    std::string description;
};

// The pages one print run hands to the desktop, in the order it hands them, and the desktop's
// answers, which come in any order and after the run has gone on. A page the desktop could not
// show is told once a run: the first such page in the run's order, as soon as every page
// before it has answered, so that the user hears of the bill's front page first whichever
// answer comes first.
class PrintRunOpenings {
  public:
    using Tell = std::function<void(const PrintFailure&)>;
    explicit PrintRunOpenings(Tell tell) : tell_(std::move(tell)) {}

    // A page handed to the desktop: its place for Answer.
    std::size_t Add();
    // The desktop's answer for the page at `place`: nothing when it was shown.
    void Answer(std::size_t place, std::optional<PrintFailure> failure);

  private:
    struct Page {
        bool answered = false;
        std::optional<PrintFailure> failure;
    };
    Tell tell_;
    std::vector<Page> pages_;
    bool told_ = false;
};

// Fills the installation's "BL/BLFront.PDF" with bill `id`, writes it as BL.pdf in `outputDir`
// and hands it to `opener`; with `printBack`, then copies "BLback.pdf" to BLback.pdf there and
// hands it over. Each file is written whole before it is handed over, and `openings` hears of
// it and of the desktop's answer: kErrPdfOpen when the desktop's opener could not be started,
// kErrPdfNotShown when it could not show the page, each with the page's full path. Returns what
// failed in producing the pages, in order (the PdfError numbers, or 3021 for a bill, party or
// commodity not on file): a page that cannot be produced ends the call; it is not opened, the
// earlier file of that name stays as it was, and nothing after it is produced.
std::vector<PrintFailure> PrintBill(BillStore& store, BillId id, const std::string& installDir,
                                    const std::string& outputDir, bool printBack,
                                    DocumentOpener& opener,
                                    const std::shared_ptr<PrintRunOpenings>& openings);

}  // namespace quotiva
