#pragma once
// The browser window: one of the carrier's web pages in the web engine's control under a
// toolbar of eight buttons. The page is chosen by WebPageChoice, which the opener passes: 0 the
// home page (the main window's web-site link), 1 the fuel-surcharge page (the fuel-surcharge
// window), 2 the exchange-rate page (the exchange-rate window); any other value loads nothing.
// It is shown modally over its opener and unloaded when it closes, so nothing of one showing
// (history, cookies, the caption) is there at the next. Escape closes it, wherever the focus is,
// the page included.

#include <QDialog>
#include <QIcon>
#include <QString>
#include <array>
#include <memory>

#include "platform/web_browser_control.h"
#include "windows/app_context.h"
#include "windows/carrier_pages.h"

class QTimer;
class QToolBar;

namespace quotiva {

// The toolbar's buttons, by key, in their order, and the picture of each in the installation's
// graphics folder.
inline constexpr std::array<const char*, 8> kBrowserButtonKeys = {
    "Back", "Forward", "Stop", "Refresh", "Home", "Search", "Print", "Exit"};
inline constexpr std::array<const char*, 8> kBrowserButtonPictures = {
    "brwback.png", "brwforward.png", "brwstop.png",  "brwrefresh.png",
    "brwhome.png", "brwsearch.png",  "brwprint.png", "brwexit.png"};

class WebPageOpener;

// What a link to the carrier's page `choice` does: opens the browser window on it, modally over
// `parent`. When the web engine cannot start (ctx.webEngineModule), the page opens in the
// desktop's browser through `fallback` instead, and one line on the error stream says why (once
// for each module). A web host that cannot be used is told with its number, and nothing opens.
void ShowCarrierWebPage(AppContext& ctx, WebPageOpener& fallback, QWidget* parent, int choice);

class frmBrowser : public QDialog {
    Q_OBJECT
  public:
    // The constructor runs Form_Load: the page of `webPageChoice` is asked for, and the caption
    // reads "Working..." from then on. The web engine's control (from ctx.webEngineModule, whose
    // first start takes the better part of a second) is made once the window has been drawn, and
    // loads the page.
    frmBrowser(AppContext& ctx, int webPageChoice, QWidget* parent = nullptr);
    ~frmBrowser() override;

    void Form_Load();
    // Sizes the page to the window: its width less 485 twips and its height less 1625 (the
    // toolbar lies above it).
    void Form_Resize();
    void tbToolBar_ButtonClick(const QString& key);
    void timTimer_Timer();
    void brwHalvard_DownloadComplete(const WebLoadEnd& end);

    // Why the web engine did not start in this window ("" while it has not been tried or has
    // started); the window closes itself when it cannot.
    const std::string& EngineError() const { return engineError_; }

    QToolBar* tbToolBar;
    QTimer* timTimer;
    // Nullptr until the engine has started.
    std::unique_ptr<WebBrowserControl> brwHalvard;
    std::array<QIcon, 8> imlIcons;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    void showCaption();
    // Loads `page` (once the engine has started), or tells why its setting cannot be used.
    void navigate(const CarrierPage& page);
    // Makes the engine's control and loads the page asked for so far.
    void startEngine();

    AppContext& ctx_;
    const int webPageChoice_;
    bool engineQueued_ = false;
    std::string engineError_;
    // The address asked for before the engine started.
    std::string pendingAddress_;
};

}  // namespace quotiva
