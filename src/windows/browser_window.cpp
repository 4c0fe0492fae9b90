#include "windows/browser_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLWidget>
#include <QPixmap>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "common/carrier_info.h"
#include "platform/installation_picture.h"
#include "platform/message_box.h"
#include "platform/tab_printer.h"
#include "platform/web_engine_module.h"
#include "platform/window_print.h"
#include "windows/carrier_settings.h"
#include "windows/error_report.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

const QString kDesignCaption = QString("Welcome to the ") + kCarrierName + " WebSite!";
constexpr const char* kWorkingCaption = "Working...";
// How often the caption is brought up to date while a page loads.
constexpr int kTimerIntervalMs = 100;
// The window when it opens, and the smallest it can be made, in twips.
constexpr int kWindowWidth = 12000, kWindowHeight = 9000;
constexpr int kMinWidth = 6000, kMinHeight = 4500;
// The page's place: these margins less than the window's size, the toolbar in the band above.
constexpr int kPageLeft = 240, kPageTop = 1385;
constexpr int kWidthMargin = 485, kHeightMargin = 1625;
constexpr int kToolbarTop = 120;
constexpr int kIconPixels = 32;

// What went wrong with a failed page load, told after the error's number.
std::string DescribeLoadFailure(const WebLoadEnd& end) {
    std::string text;
    if (end.httpStatus)
        text += "The web server did not give the page (status " + std::to_string(end.number) + ").";
    else if (!end.text.empty())
        text += "The page could not be loaded (" + end.text + ").";
    else
        text += "The page could not be loaded.";
    if (!end.address.empty()) text += "\n" + end.address;
    return text;
}

// Said on the error stream once for each module, for whoever looks after the installation.
void tellEngineCannotStart(const std::string& module, const std::string& why) {
    static std::set<std::string> told;
    if (!told.insert(module).second) return;
    std::fprintf(stderr, "quotiva: %s; the carrier's pages open in the desktop's browser.\n",
                 why.c_str());
}

}  // namespace

void ShowCarrierWebPage(AppContext& ctx, WebPageOpener& fallback, QWidget* parent, int choice) {
    if (ctx.webEngineModule.empty()) {
        OpenCarrierWebPage(ctx, fallback, parent, choice);
        return;
    }
    if (!CarrierPageFromSettings(ctx, parent, choice).error.empty()) return;
    // What can be known without loading the engine is known before the window opens; a module
    // that passes and still does not load closes the window again.
    std::string why = WebEngineModuleProblem(ctx.webEngineModule);
    if (why.empty()) {
        frmBrowser browser(ctx, choice, parent);
        ctx.modal->RunModal(browser);
        why = browser.EngineError();
        if (why.empty()) return;
    }
    tellEngineCannotStart(ctx.webEngineModule, why);
    OpenCarrierWebPage(ctx, fallback, parent, choice);
}

frmBrowser::frmBrowser(AppContext& ctx, int webPageChoice, QWidget* parent)
    : QDialog(parent), ctx_(ctx), webPageChoice_(webPageChoice) {
    setObjectName("frmBrowser");
    setWindowTitle(kDesignCaption);
    setSizeGripEnabled(true);
    setMinimumSize(TwipsToPx(kMinWidth), TwipsToPx(kMinHeight));
    resize(TwipsToPx(kWindowWidth), TwipsToPx(kWindowHeight));
    // Where the page comes as OpenGL frames, the window composes them only if it was made for
    // OpenGL. Made without, it would be made again when the page first joins it, after the
    // engine has started: it would turn black and its frame would be drawn anew, blank and under
    // another caption, for a moment before the page. A widget of that kind, never shown, has it
    // made for OpenGL from the start.
    if (WebEnginePagesComposedWithOpenGL()) {
        auto* pageSurface = new QOpenGLWidget(this);
        pageSurface->setObjectName("pageSurface");
        pageSurface->hide();
    }

    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName("tbToolBar");
    tbToolBar->setIconSize(QSize(kIconPixels, kIconPixels));
    tbToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (std::size_t i = 0; i < kBrowserButtonKeys.size(); ++i) {
        // A picture that is missing leaves the button with its key alone.
        imlIcons[i] = QIcon(
            LoadInstallationPicture(ctx.td.installDir + "/graphics/" + kBrowserButtonPictures[i]));
        const QString key = kBrowserButtonKeys[i];
        QAction* button = tbToolBar->addAction(imlIcons[i], key);
        button->setObjectName(key);
        button->setToolTip(key);
        tbToolBar->widgetForAction(button)->setObjectName(key);
        connect(button, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
    }

    timTimer = new QTimer(this);
    timTimer->setObjectName("timTimer");
    timTimer->setInterval(kTimerIntervalMs);
    connect(timTimer, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);

    // Escape closes the window as it closes every other. A shortcut, because the page takes every
    // key it has the focus for (and a page may keep Escape to itself); the window sees a shortcut
    // before its page does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QDialog::reject);

    Form_Load();
}

frmBrowser::~frmBrowser() {
    // The page goes first, and reports nothing to a window that is going.
    if (!brwHalvard) return;
    brwHalvard->DownloadBegin = nullptr;
    brwHalvard->DownloadComplete = nullptr;
    brwHalvard.reset();
}

void frmBrowser::Form_Load() {
    Form_Resize();
    const CarrierPage page =
        CarrierWebPage(CarrierSetting(ctx_, kCarrierWebHostSetting), webPageChoice_);
    navigate(page);
}

void frmBrowser::Form_Resize() {
    const int pageWidth = std::max(0, width() * kTwipsPerPixel - kWidthMargin);
    const int pageHeight = std::max(0, height() * kTwipsPerPixel - kHeightMargin);
    if (brwHalvard)
        SetTwipsGeometry(brwHalvard->View(), kPageLeft, kPageTop, pageWidth, pageHeight);
    tbToolBar->setGeometry(TwipsToPx(kPageLeft), TwipsToPx(kToolbarTop), TwipsToPx(pageWidth),
                           tbToolBar->sizeHint().height());
}

void frmBrowser::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmBrowser::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    // The engine starts once the window has been drawn, so that it shows, with its caption,
    // while the engine's first start holds the program.
    if (brwHalvard || engineQueued_) return;
    engineQueued_ = true;
    QTimer::singleShot(0, this, &frmBrowser::startEngine);
}

void frmBrowser::startEngine() {
    // What the window has drawn reaches the display before the engine's first start holds the
    // program; a click on Exit meanwhile closes the window without starting it.
    QGuiApplication::sync();
    if (!isVisible()) return;
    brwHalvard = CreateWebBrowserControl(ctx_.webEngineModule, this, engineError_);
    if (!brwHalvard) {
        timTimer->stop();
        reject();
        return;
    }
    QWidget* view = brwHalvard->View();
    view->setObjectName("brwHalvard");
    brwHalvard->DownloadBegin = [this] { timTimer->start(); };
    brwHalvard->DownloadComplete = [this](const WebLoadEnd& end) {
        brwHalvard_DownloadComplete(end);
    };
    Form_Resize();
    view->show();
    if (!pendingAddress_.empty()) brwHalvard->Navigate(std::exchange(pendingAddress_, ""));
}

void frmBrowser::navigate(const CarrierPage& page) {
    if (!page.error.empty()) {
        ReportError(ctx_, this, PageFailureReport(), kInvalidAddressError, page.error);
        return;
    }
    if (page.address.empty()) return;
    // Working from the asking: the engine says it is loading a moment later, and on the first
    // showing only after it has started.
    setWindowTitle(kWorkingCaption);
    timTimer->start();
    if (brwHalvard)
        brwHalvard->Navigate(page.address);
    else
        pendingAddress_ = page.address;
}

void frmBrowser::tbToolBar_ButtonClick(const QString& key) {
    // What the control refuses (no earlier or later page) does nothing at all, nor does what
    // needs a page before the engine has started.
    if (!brwHalvard && (key == "Back" || key == "Forward" || key == "Refresh")) return;
    if (key == "Back") {
        if (brwHalvard->GoBack()) timTimer->start();
    } else if (key == "Forward") {
        if (brwHalvard->GoForward()) timTimer->start();
    } else if (key == "Refresh") {
        timTimer->start();
        brwHalvard->Refresh();
    } else if (key == "Home") {
        navigate(CarrierWebPage(CarrierSetting(ctx_, kCarrierWebHostSetting), kWebPageHome));
    } else if (key == "Search") {
        navigate(CarrierSearchPage(CarrierSetting(ctx_, kCarrierWebHostSetting),
                                   CarrierSetting(ctx_, kCarrierSearchPageSetting)));
    } else if (key == "Stop") {
        timTimer->stop();
        pendingAddress_.clear();
        if (brwHalvard) brwHalvard->Stop();
        showCaption();
    } else if (key == "Print") {
        // The window as it shows on screen, under its caption as its title bar shows it.
        DialogPrinterChooser dialog(this);
        PrinterChooser& chooser = ctx_.printer ? *ctx_.printer : dialog;
        PrintWindowPicture(chooser, windowTitle().toStdString(), grab().toImage(),
                           [this](const std::string& error) {
                               ctx_.msgBox->MsgBox(this, error, kMbExclamationOk,
                                                   kApplicationTitle);
                           });
    } else if (key == "Exit") {
        accept();
    }
}

void frmBrowser::timTimer_Timer() {
    if (!brwHalvard || brwHalvard->Busy()) {
        setWindowTitle(kWorkingCaption);
        return;
    }
    timTimer->stop();
    showCaption();
}

void frmBrowser::brwHalvard_DownloadComplete(const WebLoadEnd& end) {
    showCaption();
    if (!end.failed) return;
    // Told once the engine has finished reporting, not from inside its report.
    const std::string description = DescribeLoadFailure(end);
    const int number = end.number;
    QTimer::singleShot(0, this, [this, number, description] {
        ReportError(ctx_, this, PageFailureReport(), number, description);
    });
}

void frmBrowser::showCaption() {
    setWindowTitle(brwHalvard ? QString::fromStdString(brwHalvard->LocationName())
                              : QString(kDesignCaption));
}

}  // namespace quotiva
