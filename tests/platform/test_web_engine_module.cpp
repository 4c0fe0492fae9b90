// The web engine module as the browser window takes it: checked before the window opens, loaded
// when the window first draws. A module file replaced between the two is not the one loaded: the
// bytes checked are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/web_engine_module.h"
#include "support/module_files.h"

namespace quotiva {
namespace {

TEST(WebEngineModule, AModuleReplacedAfterItsCheckIsNotTheOneLoaded) {
    const std::string checked = testing::ReadBytes(QUOTIVA_STAND_IN_CHECKED);
    QTemporaryDir dir;
    int n = 0;
    for (const auto& c : testing::ReplacementsBy(testing::ReadBytes(QUOTIVA_STAND_IN_OTHER))) {
        SCOPED_TRACE(c.what);
        const std::string module =
            dir.path().toStdString() + "/" + std::to_string(++n) + "/modules/quotiva_webengine.so";
        testing::LayModule(module, checked);
        ASSERT_EQ(WebEngineModuleProblem(module), "");
        c.apply(module);
        QWidget window;
        std::string error;
        const std::unique_ptr<WebBrowserControl> control =
            CreateWebBrowserControl(module, &window, error);
        ASSERT_NE(control, nullptr) << error;
        EXPECT_EQ(control->LocationName(), "checked");
    }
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
