#include "windows/bill_print.h"

#include "billoflading/bill_editor.h"
#include "platform/document_opener.h"
#include "tariffdata/table_access.h"

namespace quotiva {

namespace {

void openOrFail(DocumentOpener& opener, const std::string& path) {
    if (!opener.Open(path))
        throw PdfError(kErrPdfOpen, "The document viewer could not be started for " + path + ".");
}

}  // namespace

std::optional<PrintFailure> PrintBill(BillStore& store, BillId id, const std::string& installDir,
                                      const std::string& outputDir, bool printBack,
                                      DocumentOpener& opener) {
    try {
        std::vector<PdfFieldValue> fields;
        for (auto& [name, value] : BillFormFields(LoadBillFormData(store, id)))
            fields.push_back({name, value});
        const std::string front = outputDir + "/" + kBillFrontFile;
        SavePdfFile(front, FillPdfForm(installDir + "/BL/BLFront.PDF", fields));
        openOrFail(opener, front);
        if (printBack) {
            const std::string back = outputDir + "/" + kBillBackFile;
            SavePdfFile(back, CopyPdf(installDir + "/BLback.pdf"));
            openOrFail(opener, back);
        }
    } catch (const PdfError& e) {
        return PrintFailure{e.number(), e.what()};
    } catch (const DataError& e) {
        return PrintFailure{e.number(), e.description()};
    }
    return std::nullopt;
}

}  // namespace quotiva
