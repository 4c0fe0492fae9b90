// The browser window's page control over Qt WebEngine, built as the module the program loads on
// first use. Each control has a profile of its own that keeps nothing on disk, so no cookie,
// cache entry or history of one showing of the window is there at the next.
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>

#include "platform/web_browser_control.h"

namespace quotiva {
namespace {

// How many of a page's alerts are shown from one page load; the rest are dropped.
constexpr int kNoticesPerLoad = 3;
// The most of an alert's text shown: a page may pass megabytes.
constexpr int kMaxNoticeChars = 2000;
// The longest run of characters without a place to break the line that a notice keeps whole.
constexpr int kLongestUnbrokenRun = 30;

// `text` with a place to break the line (an invisible zero-width space) after every so many
// characters of a run with none, such as an address: the notice breaks its lines only where the
// text allows, and would cut such a run off at its right edge. Never between the two halves of
// a character outside the basic plane, nor before a mark that belongs to the character before.
QString WithLineBreaks(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / kLongestUnbrokenRun);
    int run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else if (run >= kLongestUnbrokenRun && !c.isLowSurrogate() && !c.isMark()) {
            out += QChar(0x200B);
            run = 0;
        }
        out += c;
        if (!c.isSpace()) ++run;
    }
    return out;
}

// A page whose own dialogs never hold the user. The engine asks for an answer to alert(),
// confirm(), prompt() and the question before a page is left while the page waits, and by
// default asks the user in a modal window with a loop of its own: a page that asks again and
// again would keep the user from the window's toolbar (Stop, Exit) and from Escape for as long as
// it liked. Here each is answered at once:
// - an alert's text is shown in a notice beside the window that waits for nothing and does not
//   take the keyboard (one notice, its text replaced by the next alert; after a few alerts from
//   one page load the rest are dropped, so a loop cannot keep it busy);
// - confirm() and prompt() are answered as cancelled, unasked: a question can only wait for its
//   answer in a modal window, and Cancel is the answer under which a page does nothing the user
//   did not agree to;
// - the question before a page is left is answered "leave", so the toolbar always takes the user
//   elsewhere (a page cannot keep the window on itself).
// The page's console messages are dropped: the program's error stream tells the installation's
// faults, and a page could fill it. A file chooser opens only on the user's own click in the
// page, once per click, and stays the engine's.
class EnginePage final : public QWebEnginePage {
  public:
    EnginePage(QWebEngineProfile* profile, QWidget* view)
        : QWebEnginePage(profile, view), view_(view) {
        QObject::connect(this, &QWebEnginePage::loadStarted, this, [this] { noticesShown_ = 0; });
    }

  protected:
    void javaScriptAlert(const QUrl& origin, const QString& text) override {
        if (noticesShown_ >= kNoticesPerLoad) return;
        ++noticesShown_;
        if (!notice_) {
            notice_ = new QMessageBox(QMessageBox::Information, QString(), QString(),
                                      QMessageBox::Ok, view_);
            notice_->setObjectName("pageNotice");
            notice_->setWindowModality(Qt::NonModal);
            notice_->setAttribute(Qt::WA_DeleteOnClose);
            notice_->setAttribute(Qt::WA_ShowWithoutActivating);
            notice_->setTextFormat(Qt::PlainText);
            // The message box sizes itself to its text, and a short alert's text makes it too
            // narrow for its title: a row of its layout keeps room for the title.
            titleRoom_ = nullptr;
            if (auto* grid = qobject_cast<QGridLayout*>(notice_->layout())) {
                titleRoom_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
                grid->addItem(titleRoom_, grid->rowCount(), 0, 1, grid->columnCount());
            }
        }
        notice_->setWindowTitle(origin.host().isEmpty() ? QStringLiteral("The page says")
                                                        : origin.host() + " says");
        fitTitle();
        notice_->setText(WithLineBreaks(text.left(kMaxNoticeChars)));
        notice_->show();
        keepOnScreen();
    }
    bool javaScriptConfirm(const QUrl&, const QString& text) override {
        // The engine asks the question before a page is left through here, in these words.
        static const QString leave = QCoreApplication::translate(
            "QWebEnginePage",
            "Are you sure you want to leave this page? Changes that you made may not be saved.");
        return text == leave;
    }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override {
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

  private:
    // The window manager draws the notice's title in its own (often bold) type between its
    // controls, and cuts a title that does not fit short in the middle ("12...ys" for
    // "127.0.0.1 says"): the notice is made as wide as the title in bold and the room of the
    // controls of the common themes (four, each somewhat wider than the type is high), within
    // the screen.
    void fitTitle() {
        if (!titleRoom_) return;
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        const QFontMetrics title(font);
        int width = title.horizontalAdvance(notice_->windowTitle()) + 8 * title.height();
        if (const QScreen* screen = notice_->screen())
            width = std::min(width, screen->availableGeometry().width() * 9 / 10);
        titleRoom_->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        notice_->layout()->invalidate();
    }

    // The notice grows with a longer text where it stands, rightwards and downwards: it is
    // moved back onto the screen so that none of the text is off it.
    void keepOnScreen() {
        const QScreen* screen = notice_->screen();
        if (!screen) return;
        const QRect room = screen->availableGeometry();
        const QRect frame = notice_->frameGeometry();
        const int x =
            std::max(room.left(), std::min(frame.left(), room.right() - frame.width() + 1));
        const int y =
            std::max(room.top(), std::min(frame.top(), room.bottom() - frame.height() + 1));
        if (QPoint(x, y) != frame.topLeft()) notice_->move(x, y);
    }

    QWidget* view_;
    QPointer<QMessageBox> notice_;
    // Owned by the notice's layout.
    QSpacerItem* titleRoom_ = nullptr;
    int noticesShown_ = 0;
};

class EngineControl final : public WebBrowserControl {
  public:
    explicit EngineControl(QWidget* parent)
        : profile_(new QWebEngineProfile), view_(new QWebEngineView(parent)) {
        page_ = new EnginePage(profile_, view_);
        view_->setPage(page_);
        QObject::connect(page_, &QWebEnginePage::loadingChanged, view_,
                         [this](const QWebEngineLoadingInfo& info) { loadingChanged(info); });
        QObject::connect(page_, &QWebEnginePage::renderProcessTerminated, view_,
                         [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                             if (status == QWebEnginePage::NormalTerminationStatus) return;
                             WebLoadEnd end;
                             end.failed = true;
                             end.number = code;
                             end.text = "The page's process ended.";
                             end.address = LocationURL();
                             if (DownloadComplete) DownloadComplete(end);
                         });
    }

    // The page goes before its profile, as the engine requires; nothing is reported while they go.
    ~EngineControl() override {
        DownloadBegin = nullptr;
        DownloadComplete = nullptr;
        delete view_.data();
        delete profile_;
    }

    QWidget* View() override { return view_; }

    void Navigate(const std::string& address) override {
        requested_ = true;
        view_->load(QUrl(QString::fromStdString(address), QUrl::StrictMode));
    }
    bool GoBack() override {
        if (!page_->history()->canGoBack()) return false;
        requested_ = true;
        view_->back();
        return true;
    }
    bool GoForward() override {
        if (!page_->history()->canGoForward()) return false;
        requested_ = true;
        view_->forward();
        return true;
    }
    void Refresh() override {
        requested_ = true;
        view_->reload();
    }
    void Stop() override {
        requested_ = false;
        view_->stop();
    }
    // The engine says it is loading only once the load has begun, a moment after it was asked
    // for; the control is busy from the asking.
    bool Busy() const override { return requested_ || page_->isLoading(); }
    std::string LocationName() const override { return view_->title().toStdString(); }
    std::string LocationURL() const override { return view_->url().toString().toStdString(); }

  private:
    void loadingChanged(const QWebEngineLoadingInfo& info) {
        requested_ = false;
        switch (info.status()) {
            case QWebEngineLoadingInfo::LoadStartedStatus:
                if (DownloadBegin) DownloadBegin();
                return;
            case QWebEngineLoadingInfo::LoadSucceededStatus:
            case QWebEngineLoadingInfo::LoadStoppedStatus: {
                WebLoadEnd end;
                end.address = info.url().toString().toStdString();
                if (DownloadComplete) DownloadComplete(end);
                return;
            }
            case QWebEngineLoadingInfo::LoadFailedStatus: {
                WebLoadEnd end;
                end.failed = true;
                end.number = info.errorCode();
                end.httpStatus = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
                // An HTTP status comes with the engine's page template, not words of its own.
                if (!end.httpStatus) end.text = info.errorString().toStdString();
                end.address = info.url().toString().toStdString();
                if (DownloadComplete) DownloadComplete(end);
                return;
            }
        }
    }

    QWebEngineProfile* profile_;
    QPointer<QWebEngineView> view_;
    QWebEnginePage* page_ = nullptr;
    bool requested_ = false;
};

}  // namespace
}  // namespace quotiva

extern "C" __attribute__((visibility("default"))) quotiva::WebBrowserControl*
quotiva_create_web_browser_control(QWidget* parent) {
    return new quotiva::EngineControl(parent);
}
