#pragma once
// Filling a PDF form template: the named text fields of the template's form get their values and
// an appearance that shows them, and the document comes back as bytes; a second call writes the
// bytes to a file in one step. This stands in for the PDF form-filling toolkit.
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
// (kErrPdfTemplate, kErrPdfField).
std::string FillPdfForm(const std::string& templatePath, const std::vector<PdfFieldValue>& fields);

// The template as it is, checked to be a PDF document. Raises PdfError (kErrPdfTemplate).
std::string CopyPdf(const std::string& templatePath);

// Writes `bytes` to `path`, creating its folder: a reader sees the earlier file or the new one,
// never a part. Raises PdfError (kErrPdfWrite); the earlier file then stays as it was.
void SavePdfFile(const std::string& path, const std::string& bytes);

// The lines a multi-line field shows: the value's own lines, each wrapped at word boundaries
// so that no line is wider than `width` points in Helvetica of `fontSize` points.
std::vector<std::string> WrapFieldText(const std::string& utf8, double width, double fontSize);

// The smallest size a value is set in to fit its box, and the step the size shrinks by.
constexpr double kMinFieldFontSize = 4;
constexpr double kFieldFontStep = 0.25;
// The smallest size a bill's line is read at with ease: a value longer than its box holds on
// one line at the box's own size is wrapped onto the lines the box holds at this size or
// larger, and set smaller only when those lines cannot hold it.
constexpr double kReadableFieldFontSize = 6;
// The largest size a value is set in; a template asking for more gets this.
constexpr double kMostFieldFontSize = 72;
// A line's height: the font size times this (it holds Helvetica's tallest letter and deepest
// descent).
constexpr double kFieldLeading = 1.15;

// How a value is set in a box of `width` x `height` points (inside its margins): the largest
// size from `fontSize` down, in steps of kFieldFontStep to kMinFieldFontSize, at which its lines
// (WrapFieldText) fit both ways: a value that is a little too long for one line is set smaller
// on that line, a longer one is wrapped at word boundaries onto as many lines as the box holds
// before it is set smaller still. A value that does not fit even at the smallest size shows the
// lines the box holds, the last one ending in "..." (complete false). A box of no width or
// height, or of a size that is not a number, holds one line of "..." at most; a `fontSize`
// outside kMinFieldFontSize to kMostFieldFontSize, or not a number, is taken as the nearer end
// (the smallest for not a number).
struct FieldTextFit {
    double fontSize = 0;
    std::vector<std::string> lines;
    bool complete = true;
};
FieldTextFit FitFieldText(const std::string& utf8, double width, double height, double fontSize);

}  // namespace quotiva
