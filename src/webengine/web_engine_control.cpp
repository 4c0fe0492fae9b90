// The browser window's page control over Qt WebEngine, built as the module the program loads on
// first use. Each control has a profile of its own that keeps nothing on disk, so no cookie,
// cache entry or history of one showing of the window is there at the next.
#include <QPointer>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "platform/web_browser_control.h"

namespace quotiva {
namespace {

class EngineControl final : public WebBrowserControl {
  public:
    explicit EngineControl(QWidget* parent)
        : profile_(new QWebEngineProfile), view_(new QWebEngineView(parent)) {
        page_ = new QWebEnginePage(profile_, view_);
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
