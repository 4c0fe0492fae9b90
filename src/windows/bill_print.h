#pragma once
// A bill of lading as PDF documents: its front page filled from the stored bill, and the terms
// page when asked, each written whole to the output folder and then handed to the desktop to
// open. Nothing here shows a window.

#include <string>
#include <vector>

#include "billoflading/bill_store.h"
#include "platform/pdf_form.h"

namespace quotiva {

class DocumentOpener;

// The files PrintBill writes in its output folder.
inline const char* const kBillFrontFile = "BL.pdf";
inline const char* const kBillBackFile = "BLback.pdf";

// Fills the installation's "BL/BLFront.PDF" with bill `id`, writes it as BL.pdf in `outputDir`
// and opens it; with `printBack`, then copies "BLback.pdf" to BLback.pdf there and opens it.
// Each file is written whole before it is opened. Returns what failed, in order, each with its
// number and description (the PdfError numbers, or 3021 for a bill, party or commodity not on
// file). A page that cannot be produced ends the run: it is not opened, the earlier file of
// that name stays as it was, and nothing after it is produced. A page that is written but cannot
// be opened (kErrPdfOpen) stays written, and the back page is still produced.
struct PrintFailure {
    int number = 0;
    std::string description;
};
std::vector<PrintFailure> PrintBill(BillStore& store, BillId id, const std::string& installDir,
                                    const std::string& outputDir, bool printBack,
                                    DocumentOpener& opener);

}  // namespace quotiva
