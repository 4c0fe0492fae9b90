#include "platform/print_module.h"

#include <QCoreApplication>
#include <QLibrary>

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
    const std::string problem = ModuleRecordProblem(path, module);
    if (!problem.empty()) throw PrintModuleError(problem + ".");
    // Never unloaded: Qt Print Support keeps its printers' state for the rest of the run.
    QLibrary library(QString::fromStdString(path));
    const auto entry = reinterpret_cast<PrintModuleEntry>(library.resolve(kPrintModuleSymbol));
    const PrintModuleFunctions* functions = entry ? entry() : nullptr;
    if (!functions)
        throw PrintModuleError(module + " does not load: " + library.errorString().toStdString() +
                               ".");
    s.functions = functions;
    s.loadedPath = path;
    return *functions;
}

}  // namespace quotiva
