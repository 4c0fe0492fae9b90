/*
 * Turns one stored bill into PDF files in an output folder and hands each to a DocumentOpener,
 * gathering PDF errors, data errors and failed openings in one list for the caller to show.
 */
#include "windows/bill_print.h"

#include "billoflading/bill_editor.h"
#include "platform/document_opener.h"
#include "tariffdata/table_access.h"

namespace quotiva {

namespace {

// Opens a written page; a viewer that cannot be started is recorded and the run goes on.
void openPage(DocumentOpener& opener, const std::string& path,
              std::vector<PrintFailure>& failures) {
    if (!opener.Open(path))
        failures.push_back(
            {kErrPdfOpen, "No program could be started to show " + path +
                              ". The file is written; open it with a PDF viewer to print it."});
}

}  // namespace

std::vector<PrintFailure> PrintBill(BillStore& store, BillId id, const std::string& installDir,
                                    const std::string& outputDir, bool printBack,
                                    DocumentOpener& opener) {
    std::vector<PrintFailure> failures;
    try {
        // The fields are all gathered before the first write, so a bill that cannot be loaded
        // leaves the output folder untouched.
        std::vector<PdfFieldValue> fields;
        for (auto& [name, value] : BillFormFields(LoadBillFormData(store, id)))
            fields.push_back({name, value});
        const std::string front = outputDir + "/" + kBillFrontFile;
        SavePdfFile(front, FillPdfForm(installDir + "/BL/BLFront.PDF", fields));
        openPage(opener, front, failures);
        if (printBack) {
            const std::string back = outputDir + "/" + kBillBackFile;
            // This page is copied as it stands; no bill fields go into it.
            SavePdfFile(back, CopyPdf(installDir + "/BLback.pdf"));
            openPage(opener, back, failures);
        }
    } catch (const PdfError& e) {
        // Adds to the list instead of replacing it: if the front could not be opened and the back
        // then fails, the caller gets both entries in that order.
        failures.push_back({e.number(), e.what()});
    } catch (const DataError& e) {
        failures.push_back({e.number(), e.description()});
    }
    return failures;
}

}  // namespace quotiva
