// A helper the browser window's tests run on an X display of their own: it opens the browser
// window on the carrier's home page twice, as the program's first opening (which starts the web
// engine) and a later one do, and watches the window each time until the page has been drawn on
// the display.
//   browser_display_child <web engine module> <installation folder> <user settings file>
//                         <carrier settings file>
// Prints one line per finding and ends with 0 when each time the window kept the native window it
// was first shown in and no other window was shown meanwhile; 1 when either happened; 3, saying
// why, when a page was not drawn in time.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <set>

#include "support/run_events_until.h"
#include "tariffdata/settings_store.h"
#include "windows/app_context.h"
#include "windows/browser_window.h"

namespace {

// Once the window has been shown: how often its native window changes, and the other windows
// shown.
class Watch : public QObject {
  public:
    explicit Watch(QWidget* browser) : browser_(browser) {}
    int nativeWindowChanges = 0;
    std::set<std::string> othersShown;

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == browser_ && e->type() == QEvent::WinIdChange) ++nativeWindowChanges;
        if (e->type() == QEvent::Show && o != browser_) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->isWindow())
                othersShown.insert(w->metaObject()->className() + std::string(" ") +
                                   w->objectName().toStdString());
        }
        return false;
    }

  private:
    QWidget* browser_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    QApplication app(argc, argv);
    quotiva::AppContext ctx;
    ctx.webEngineModule = argv[1];
    ctx.td.installDir = argv[2];
    ctx.settings = std::make_unique<quotiva::SettingsStore>(argv[3], argv[4]);

    bool allKept = true;
    // The first opening starts the engine; the second finds it started.
    for (const char* opening : {"first", "second"}) {
        quotiva::frmBrowser browser(ctx, quotiva::kWebPageHome);
        browser.show();
        const QPointer<QWindow> first = browser.windowHandle();
        Watch watch(&browser);
        app.installEventFilter(&watch);
        // Drawn: the page's orange stands in the middle of its place in the window on the
        // display.
        const auto drawn = [&] {
            QWidget* view = browser.findChild<QWidget*>("brwHalvard");
            if (!view || browser.brwHalvard->Busy() || !browser.windowHandle()) return false;
            const QImage shot = browser.screen()->grabWindow(browser.winId()).toImage();
            return shot.pixelColor(view->geometry().center()) == QColor(0xff, 0x80, 0x00);
        };
        if (!quotiva::testing::RunEventsUntil(drawn, 120000)) {
            std::fprintf(stderr, "%s opening: the page was not drawn: caption \"%s\"\n", opening,
                         qPrintable(browser.windowTitle()));
            return 3;
        }
        app.removeEventFilter(&watch);
        const bool kept =
            !first.isNull() && first == browser.windowHandle() && watch.nativeWindowChanges == 0;
        std::printf("%s opening: native window %s (%d changes)\n", opening,
                    kept ? "kept" : "made again", watch.nativeWindowChanges);
        for (const std::string& other : watch.othersShown)
            std::printf("%s opening: shown: %s\n", opening, other.c_str());
        allKept = allKept && kept && watch.othersShown.empty();
    }
    std::fflush(stdout);
    return allKept ? 0 : 1;
}
