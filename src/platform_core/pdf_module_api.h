#pragma once
// What the PDF forms module (modules/quotiva_pdf.so) gives the program: its one exported
// function answers the table of its functions. An answer crosses the module's edge as a value,
// its error as a number and a description, never as an exception.

#include <string>
#include <vector>

#include "platform_core/pdf_form.h"

namespace quotiva {

struct PdfModuleAnswer {
    int error = 0;     // 0, or the PdfError's number
    std::string text;  // the document's bytes, or the error's description
};

struct PdfModuleFunctions {
    PdfModuleAnswer (*fillForm)(const std::string& templatePath,
                                const std::vector<PdfFieldValue>& fields);
    PdfModuleAnswer (*copy)(const std::string& templatePath);
};

using PdfModuleEntry = const PdfModuleFunctions* (*)();
inline constexpr const char* kPdfModuleSymbol = "quotiva_pdf_module";

}  // namespace quotiva
