#include "platform/print_module.h"

#include <QCoreApplication>

#include "platform_core/module_record.h"

namespace quotiva {

namespace {

// Printers are made and chosen on the thread of the windows only.
struct ModuleState {
    std::string path;  // empty: the default
    std::string loadedPath;
    const PrintModuleFunctions* functions = nullptr;
};

ModuleState& state() {
    static ModuleState s;
    return s;
}

}  // namespace

std::string DefaultPrintModulePath() {
    return (QCoreApplication::applicationDirPath() + "/modules/quotiva_print.so").toStdString();
}

void SetPrintModulePath(const std::string& path) {
    state().path = path;
}

std::string PrintModulePath() {
    const ModuleState& s = state();
    return s.path.empty() ? DefaultPrintModulePath() : s.path;
}

const PrintModuleFunctions& LoadedPrintModule() {
    const std::string path = PrintModulePath();
    ModuleState& s = state();
    if (s.functions && s.loadedPath == path) return *s.functions;
    const std::string module = "The print module " + path;
    // Loaded from the very bytes checked: a file replaced after its check is not what runs.
    CheckedModule checked(path, module);
    if (!checked.Problem().empty()) throw PrintModuleError(checked.Problem() + ".");
    // Never unloaded: Qt Print Support keeps its printers' state for the rest of the run.
    std::string error;
    const auto entry = reinterpret_cast<PrintModuleEntry>(checked.Load(kPrintModuleSymbol, error));
    const PrintModuleFunctions* functions = entry ? entry() : nullptr;
    if (!functions) throw PrintModuleError(module + " does not load: " + error + ".");
    s.functions = functions;
    s.loadedPath = path;
    return *functions;
}

}  // namespace quotiva
