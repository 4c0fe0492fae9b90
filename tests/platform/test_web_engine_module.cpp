// The web engine module as the browser window takes it: checked before the window opens, loaded
// when the window first draws. A module file replaced between the two is not the one loaded: the
// bytes checked are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/web_engine_module.h"
#include "platform_core/module_record.h"

namespace quotiva {
namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(WebEngineModule, AModuleReplacedAfterItsCheckIsNotTheOneLoaded) {
    const std::string checked = readFile(QUOTIVA_STAND_IN_CHECKED);
    const std::string other = readFile(QUOTIVA_STAND_IN_OTHER);
    QTemporaryDir dir;
    const std::string module = dir.path().toStdString() + "/modules/quotiva_webengine.so";
    fs::create_directories(fs::path(module).parent_path());
    writeFile(module, checked);
    writeFile(ModuleRecordPath(module),
              "size=" + std::to_string(checked.size()) + "\nsha256=" +
                  QCryptographicHash::hash(QByteArray::fromStdString(checked),
                                           QCryptographicHash::Sha256)
                      .toHex()
                      .toStdString() +
                  "\n");
    ASSERT_EQ(WebEngineModuleProblem(module), "");
    writeFile(module + ".new", other);
    fs::rename(module + ".new", module);
    QWidget window;
    std::string error;
    const std::unique_ptr<WebBrowserControl> control =
        CreateWebBrowserControl(module, &window, error);
    ASSERT_NE(control, nullptr) << error;
    EXPECT_EQ(control->LocationName(), "checked");
}

}  // namespace
}  // namespace quotiva

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the check asks of the machine before it looks at the module: the engine's sandbox
    // off (the tests may run as root) and a helper process, which a stand-in never starts.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_PROCESS_PATH", "/bin/true");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
