#include "platform/web_engine_module.h"

#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLibrary>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <map>
#include <vector>

#include "common/bounded_read.h"

// Qt's own: the OpenGL context every other context shares with. Qt makes it while the
// application starts only when asked to (Qt::AA_ShareOpenGLContexts), which would cost every
// start of the program an OpenGL context; the engine needs it, so it is made here, just before
// the engine is loaded. Exported by Qt GUI, declared in its private headers.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();

namespace quotiva {

namespace {

// Larger than the module ever is, a debugging build's included: a record that claims more is
// damaged. The record itself is two short lines. The module is checked against damage (a copy cut
// short, a changed byte), not against someone who replaces it between the check and the load.
constexpr long long kMaxModuleBytes = 512LL * 1024 * 1024;
constexpr std::size_t kMaxRecordBytes = 4096;
constexpr int kSha256HexDigits = 64;

// What is known of one module path: why the engine cannot start from it, or its factory once the
// module has loaded.
struct KnownModule {
    std::string problem;
    CreateWebBrowserControlFunction create = nullptr;
};

// The engine refuses to run as root with its sandbox, and ends the whole program when asked to.
// The sandbox is off when the variable is set (to anything) or the engine's flags, from the
// variable or the program's own arguments, say --no-sandbox.
bool sandboxRefusesRoot() {
    if (geteuid() != 0) return false;
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) return false;
    if (qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox")) return false;
    return !QCoreApplication::arguments().contains("--no-sandbox");
}

// The engine's helper process, without which it cannot show a page (and aborts the program).
bool helperProcessInstalled() {
    QString helper = qEnvironmentVariable("QTWEBENGINE_PROCESS_PATH");
    if (helper.isEmpty())
        helper = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/QtWebEngineProcess";
    const QFileInfo info(helper);
    return info.isFile() && info.isExecutable();
}

void makeShareContext() {
    if (qt_gl_global_share_context()) return;
    // Owned by the application, so it goes after the engine, which ends while the application
    // ends. Without OpenGL (the offscreen platform) the context is not valid and the engine
    // draws in software.
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

// The size and digest (64 lower-case hex digits) the build recorded for a module; false when the
// record is missing or is not two such lines.
bool readRecord(const std::string& recordPath, long long& size, QByteArray& digest) {
    std::vector<std::string> lines;
    if (ReadRegularFileLines(recordPath, kMaxRecordBytes, lines) != FileProblem::None) return false;
    bool sized = false;
    digest.clear();
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
        if (key == "size") {
            sized = ParseBoundedInt(value, 1, kMaxModuleBytes, size);
        } else if (key == "sha256" && value.size() == kSha256HexDigits &&
                   value.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
            digest = QByteArray::fromStdString(value).toLower();
        }
    }
    return sized && !digest.isEmpty();
}

// Whether the module at `path` is the file the build made: "" when it is, else why not.
std::string checkAgainstRecord(const std::string& path) {
    const std::string module = "the web engine module " + path;
    long long size = 0;
    QByteArray digest;
    const bool recorded = readRecord(WebEngineModuleRecordPath(path), size, digest);
    std::string bytes;
    const FileProblem problem =
        ReadRegularFile(path, recorded ? static_cast<std::size_t>(size) : 0, bytes);
    if (problem == FileProblem::Missing) return module + " is missing";
    if (!recorded)
        return module + " cannot be checked: the record of its build, " +
               WebEngineModuleRecordPath(path) + ", is missing or damaged";
    const std::string damaged = module + " is damaged: ";
    switch (problem) {
        case FileProblem::None:
        case FileProblem::Missing:
            break;
        case FileProblem::NotRegular:
            return damaged + "it is not a regular file";
        case FileProblem::TooLarge:
            return damaged + "it is larger than the " + std::to_string(size) +
                   " bytes the build made";
        case FileProblem::Unreadable:
            return damaged + "it cannot be read";
    }
    if (static_cast<long long>(bytes.size()) != size)
        return damaged + "it has " + std::to_string(bytes.size()) + " bytes, the build made " +
               std::to_string(size);
    const QByteArray actual =
        QCryptographicHash::hash(QByteArray::fromRawData(bytes.data(), bytes.size()),
                                 QCryptographicHash::Sha256)
            .toHex();
    if (actual != digest) return damaged + "its bytes differ from those the build made";
    return "";
}

// Why the engine cannot start from `path`, found without loading the module.
std::string problemBeforeLoading(const std::string& path) {
    if (sandboxRefusesRoot())
        return "the web engine does not run as root with its sandbox on "
               "(QTWEBENGINE_DISABLE_SANDBOX=1 turns the sandbox off)";
    if (!helperProcessInstalled()) return "the web engine's QtWebEngineProcess is not installed";
    return checkAgainstRecord(path);
}

// The module's factory, or nullptr with `error` saying why the module did not load.
CreateWebBrowserControlFunction load(const std::string& path, std::string& error) {
    makeShareContext();
    // The engine tells its graphics set-up on the error stream at every start; the program's
    // user has no use for it (QT_LOGGING_RULES still turns it on).
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    // Never unloaded: the engine keeps threads and state for the rest of the run.
    QLibrary library(QString::fromStdString(path));
    auto create = reinterpret_cast<CreateWebBrowserControlFunction>(
        library.resolve(kCreateWebBrowserControlSymbol));
    if (!create)
        error = "the web engine module " + path +
                " does not load: " + library.errorString().toStdString();
    return create;
}

// What is known of `path`, found out the first time it is asked for.
KnownModule& known(const std::string& path) {
    static std::map<std::string, KnownModule> modules;
    auto it = modules.find(path);
    if (it == modules.end())
        it = modules.emplace(path, KnownModule{problemBeforeLoading(path)}).first;
    return it->second;
}

}  // namespace

std::string DefaultWebEngineModulePath() {
    return (QCoreApplication::applicationDirPath() + "/modules/quotiva_webengine.so").toStdString();
}

std::string WebEngineModuleRecordPath(const std::string& modulePath) {
    return modulePath + ".record";
}

std::string WebEngineModuleProblem(const std::string& path) {
    return known(path).problem;
}

std::unique_ptr<WebBrowserControl> CreateWebBrowserControl(const std::string& path, QWidget* parent,
                                                           std::string& error) {
    KnownModule& module = known(path);
    if (module.problem.empty() && !module.create) module.create = load(path, module.problem);
    if (!module.create) {
        error = module.problem;
        return nullptr;
    }
    error.clear();
    return std::unique_ptr<WebBrowserControl>(module.create(parent));
}

}  // namespace quotiva
