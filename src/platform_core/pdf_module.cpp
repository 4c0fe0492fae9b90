/*
 * Finds, checks and loads the shared library that fills PDF forms, then hands out its function
 * table. The table and the path it came from are kept in one process-wide state behind a mutex.
 * Requests reuse them until another path is set, which makes the next one load again.
 */
#include "platform_core/pdf_module.h"

#include <QCoreApplication>
#include <mutex>

#include "platform_core/module_record.h"

namespace quotiva {

namespace {

struct ModuleState {
    std::mutex mutex;
    std::string path;  // empty: the default
    std::string loadedPath;
    const PdfModuleFunctions* functions = nullptr;
};

ModuleState& state() {
    static ModuleState s;
    return s;
}

PdfError moduleError(const std::string& description) {
    return PdfError(kErrPdfModule, description + ".");
}

}  // namespace

std::string DefaultPdfModulePath() {
    return (QCoreApplication::applicationDirPath() + "/modules/quotiva_pdf.so").toStdString();
}

void SetPdfModulePath(const std::string& path) {
    ModuleState& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.path = path;
}

std::string PdfModulePath() {
    ModuleState& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return s.path.empty() ? DefaultPdfModulePath() : s.path;
}

const PdfModuleFunctions& LoadedPdfModule() {
    // Read before taking the lock: PdfModulePath locks the same mutex, which is not recursive, so
    // calling it below would deadlock.
    const std::string path = PdfModulePath();
    ModuleState& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (s.functions && s.loadedPath == path) return *s.functions;
    const std::string module = "The PDF forms module " + path;
    CheckedModule checked(path, module);
    if (!checked.Problem().empty()) throw moduleError(checked.Problem());
    // Never unloaded: the documents' code stays for the rest of the run.
    std::string error;
    const auto entry = reinterpret_cast<PdfModuleEntry>(checked.Load(kPdfModuleSymbol, error));
    const PdfModuleFunctions* functions = entry ? entry() : nullptr;
    if (!functions) throw moduleError(module + " does not load: " + error);
    // Both are set only after the last throw, so a failed load leaves the state as it was.
    s.functions = functions;
    s.loadedPath = path;
    return *functions;
}

}  // namespace quotiva
