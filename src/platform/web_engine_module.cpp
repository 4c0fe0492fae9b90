#include "platform/web_engine_module.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <map>
#include <optional>

#include "platform_core/module_record.h"

// Qt's own: the OpenGL context every other context shares with. Qt makes it while the
// application starts only when asked to (Qt::AA_ShareOpenGLContexts), which would cost every
// start of the program an OpenGL context; the engine needs it, so it is made here, just before
// the engine is loaded. Exported by Qt GUI, declared in its private headers.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();

namespace quotiva {

namespace {

// What is known of one module path: why the engine cannot start from it, the module's bytes as
// checked (loaded from there, never from the file again), and its factory once it has loaded.
struct KnownModule {
    std::string problem;
    std::optional<CheckedModule> checked;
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

// What can be known of `path` without loading the module: why the engine cannot start from it,
// or the module's checked bytes.
KnownModule beforeLoading(const std::string& path) {
    KnownModule known;
    if (sandboxRefusesRoot()) {
        known.problem = "the web engine does not run as root with its sandbox on "
                        "(QTWEBENGINE_DISABLE_SANDBOX=1 turns the sandbox off)";
    } else if (!helperProcessInstalled()) {
        known.problem = "the web engine's QtWebEngineProcess is not installed";
    } else {
        known.checked.emplace(path, "the web engine module " + path);
        known.problem = known.checked->Problem();
    }
    return known;
}

// The module's factory, or nullptr with `error` saying why the module did not load.
CreateWebBrowserControlFunction load(const std::string& path, CheckedModule& checked,
                                     std::string& error) {
    makeShareContext();
    // The engine tells its graphics set-up on the error stream at every start; the program's
    // user has no use for it (QT_LOGGING_RULES still turns it on).
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    // Never unloaded: the engine keeps threads and state for the rest of the run.
    std::string why;
    auto create = reinterpret_cast<CreateWebBrowserControlFunction>(
        checked.Load(kCreateWebBrowserControlSymbol, why));
    if (!create) error = "the web engine module " + path + " does not load: " + why;
    return create;
}

// What is known of `path`, found out the first time it is asked for.
KnownModule& known(const std::string& path) {
    static std::map<std::string, KnownModule> modules;
    auto it = modules.find(path);
    if (it == modules.end()) it = modules.emplace(path, beforeLoading(path)).first;
    return it->second;
}

}  // namespace

std::string DefaultWebEngineModulePath() {
    return (QCoreApplication::applicationDirPath() + "/modules/quotiva_webengine.so").toStdString();
}

std::string WebEngineModuleRecordPath(const std::string& modulePath) {
    return ModuleRecordPath(modulePath);
}

bool WebEnginePagesComposedWithOpenGL() {
    // Qt's test platforms (offscreen, minimal) and its frame-buffer ones compose no OpenGL frames
    // into windows (a window made for OpenGL there never draws); the engine's pages come in
    // software there, as they do where OpenGL does not work.
    static const bool composed = [] {
        const QString platform = QGuiApplication::platformName();
        if (platform != "xcb" && platform != "wayland" && platform != "wayland-egl") return false;
        makeShareContext();
        return qt_gl_global_share_context()->isValid();
    }();
    return composed;
}

std::string WebEngineModuleProblem(const std::string& path) {
    return known(path).problem;
}

std::unique_ptr<WebBrowserControl> CreateWebBrowserControl(const std::string& path, QWidget* parent,
                                                           std::string& error) {
    KnownModule& module = known(path);
    if (module.problem.empty() && !module.create)
        module.create = load(path, *module.checked, module.problem);
    if (!module.create) {
        error = module.problem;
        return nullptr;
    }
    error.clear();
    return std::unique_ptr<WebBrowserControl>(module.create(parent));
}

}  // namespace quotiva
