#pragma once
// The PDF forms module (modules/quotiva_pdf.so beside the program): the filling of the
// bill-of-lading form templates over qpdf. qpdf brings a dozen libraries of its own (a TLS
// library among them) that cost every start of the program time and memory, and only a printed
// bill needs them: the module is loaded the first time a document is produced, and then stays.
// The build records it beside itself (platform_core/module_record.h); only a module that matches
// its record is loaded, and from the copy that was checked.

#include <string>

#include "platform_core/pdf_module_api.h"

namespace quotiva {

// "modules/quotiva_pdf.so" in the folder of the program's executable.
std::string DefaultPdfModulePath();

// The module the program loads: the default unless set. Programs that do not run from the
// program's folder (the tests, the benchmarks) set the module the build made.
void SetPdfModulePath(const std::string& path);
std::string PdfModulePath();

// The module's functions, loaded on the first call. Raises PdfError (kErrPdfModule) naming the
// module's file when it is missing, is not the file the build recorded, or does not load; a later
// call tries again. Once loaded, the module stays for the rest of the run.
const PdfModuleFunctions& LoadedPdfModule();

}  // namespace quotiva
