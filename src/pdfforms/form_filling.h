#pragma once
// Inside the PDF forms module: a form template filled, or a document copied, over qpdf; and how a
// field's value is set in its box. The program reaches the first two through FillPdfForm and
// CopyPdf (platform_core/pdf_form.h), which load the module the first time they are called.

#include <string>
#include <vector>

#include "platform_core/pdf_form.h"

namespace quotiva {

// What FillPdfForm and CopyPdf do once the module is loaded. Raise PdfError (kErrPdfTemplate,
// kErrPdfField).
std::string FillFormTemplate(const std::string& templatePath,
                             const std::vector<PdfFieldValue>& fields);
std::string CopyDocument(const std::string& templatePath);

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
