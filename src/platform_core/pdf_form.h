#pragma once
// Filling a PDF form template: the named text fields of the template's form get their values and
// an appearance that shows them, and the document comes back as bytes; a second call writes the
// bytes to a file in one step. This stands in for the PDF form-filling toolkit.
//
// The filling itself (over qpdf, which brings its own libraries) is in the PDF forms module,
// modules/quotiva_pdf.so beside the program, loaded the first time a document is produced
// (platform_core/pdf_module.h), so starting the program neither loads nor links it.
//
// Text is shown in the form's own font (a font in the Windows code page shows accented Latin
// letters; other characters show as "?"). A multi-line field wraps its text at word boundaries
// within its box and keeps the line breaks of the value. A value too long for its box is set
// smaller, as a printed form would show it: on one line when a smaller size fits, else wrapped
// at word boundaries into the lines the box holds; it is never cut off mid-word.

#include <stdexcept>
#include <string>
#include <vector>

namespace quotiva {

// Error numbers of PDF production, reported with their description.
enum PdfErrorNumber : int {
    kErrPdfTemplate = 21001,  // the template is missing, unreadable or not a PDF form
    kErrPdfField = 21002,     // a field to fill is not on the template's form
    kErrPdfWrite = 21003,     // the output file cannot be written
    kErrPdfOpen = 21004,      // the document viewer could not be started
    kErrPdfNotShown = 21005,  // the desktop's opener ran and could not show the document
    kErrPdfModule = 21006,    // the PDF forms module is missing, damaged or does not load
};

class PdfError : public std::runtime_error {
public:
    PdfError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

struct PdfFieldValue {
    std::string name;
    std::string value;  // UTF-8
};

// The template with the given fields filled, in the given order. Raises PdfError
// (kErrPdfTemplate, kErrPdfField; kErrPdfModule naming the module's file).
std::string FillPdfForm(const std::string& templatePath, const std::vector<PdfFieldValue>& fields);

// The template as it is, checked to be a PDF document. Raises PdfError (kErrPdfTemplate;
// kErrPdfModule naming the module's file).
std::string CopyPdf(const std::string& templatePath);

// Writes `bytes` to `path`, creating its folder: a reader sees the earlier file or the new one,
// never a part. Raises PdfError (kErrPdfWrite); the earlier file then stays as it was.
void SavePdfFile(const std::string& path, const std::string& bytes);

}  // namespace quotiva
