// A module that stands in for the program's own in the tests of how modules are loaded: built
// twice under two names, each says which it is through the entry of the PDF forms module and of
// the web engine module, and through one entry of its own.
#include <string>
#include <vector>

#include "platform/web_browser_control.h"
#include "platform_core/pdf_module_api.h"

namespace quotiva {
namespace {

PdfModuleAnswer fillForm(const std::string&, const std::vector<PdfFieldValue>&) {
    return {0, QUOTIVA_STAND_IN_NAME};
}

PdfModuleAnswer copy(const std::string&) {
    return {0, QUOTIVA_STAND_IN_NAME};
}

constexpr PdfModuleFunctions kFunctions{fillForm, copy};

// A page control that shows nothing and is named after its module.
class NamedControl : public WebBrowserControl {
  public:
    QWidget* View() override { return nullptr; }
    void Navigate(const std::string&) override {}
    bool GoBack() override { return false; }
    bool GoForward() override { return false; }
    void Refresh() override {}
    void Stop() override {}
    bool Busy() const override { return false; }
    std::string LocationName() const override { return QUOTIVA_STAND_IN_NAME; }
    std::string LocationURL() const override { return ""; }
};

}  // namespace
}  // namespace quotiva

extern "C" __attribute__((visibility("default"))) const char* quotiva_stand_in_name() {
    return QUOTIVA_STAND_IN_NAME;
}

extern "C" __attribute__((visibility("default"))) const quotiva::PdfModuleFunctions*
quotiva_pdf_module() {
    return &quotiva::kFunctions;
}

extern "C" __attribute__((visibility("default"))) quotiva::WebBrowserControl*
quotiva_create_web_browser_control(QWidget*) {
    return new quotiva::NamedControl;
}
