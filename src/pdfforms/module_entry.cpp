// The PDF forms module's one exported function.
#include <exception>

#include "pdfforms/form_filling.h"
#include "platform_core/pdf_module_api.h"

namespace quotiva {
namespace {

// Runs `produce` and turns a PdfError or std::exception into an answer, so neither leaves the
// module. A PdfError keeps its own number and text; any other std::exception gets kErrPdfTemplate
// and a message naming the template.
template <typename Produce>
PdfModuleAnswer answer(const std::string& templatePath, Produce produce) {
    try {
        return {0, produce()};
    } catch (const PdfError& e) {
        return {e.number(), e.what()};
    } catch (const std::exception& e) {
        return {kErrPdfTemplate,
                "The form template '" + templatePath + "' cannot be used: " + e.what()};
    }
}

PdfModuleAnswer fillForm(const std::string& templatePath,
                         const std::vector<PdfFieldValue>& fields) {
    return answer(templatePath, [&] { return FillFormTemplate(templatePath, fields); });
}

PdfModuleAnswer copy(const std::string& templatePath) {
    return answer(templatePath, [&] { return CopyDocument(templatePath); });
}

// Filled by position, so the order here must match the members of PdfModuleFunctions.
constexpr PdfModuleFunctions kFunctions{fillForm, copy};

}  // namespace
}  // namespace quotiva

extern "C" __attribute__((visibility("default"))) const quotiva::PdfModuleFunctions*
quotiva_pdf_module() {
    return &quotiva::kFunctions;
}
