#pragma once
// The web-browser control of the browser window: one web page in a widget, with the operations
// the window's toolbar uses and the events it listens to. The web engine module implements it
// over Qt WebEngine (src/webengine); the program loads that module only when the window first
// opens (platform/web_engine_module.h), so the window knows nothing but this interface. Tests
// use the real module.
//
// The interface is header-only and holds no Qt object, so the program and the module share it
// without sharing a library.

#include <functional>
#include <string>

class QWidget;

namespace quotiva {

// How a page load ended.
struct WebLoadEnd {
    bool failed = false;
    // A failed load: the web server's status (404) when it answered with an error, else the
    // engine's network error number (-102 connection refused, -105 name not resolved).
    int number = 0;
    bool httpStatus = false;
    // The engine's words for a network error ("net::ERR_CONNECTION_REFUSED").
    std::string text;
    std::string address;
};

class WebBrowserControl {
  public:
    virtual ~WebBrowserControl() = default;

    // The widget that shows the page, a child of the widget the control was made for.
    virtual QWidget* View() = 0;

    virtual void Navigate(const std::string& address) = 0;
    // Go to the earlier (later) page of this control's history; false, with nothing done, when
    // there is none.
    virtual bool GoBack() = 0;
    virtual bool GoForward() = 0;
    virtual void Refresh() = 0;
    virtual void Stop() = 0;
    // A page is loading.
    virtual bool Busy() const = 0;
    // The current page's title (the engine gives its address when it has none), and its address.
    virtual std::string LocationName() const = 0;
    virtual std::string LocationURL() const = 0;

    // Events, set by the window: a load has begun (a link followed, a page reloaded), and a load
    // has ended, loaded, stopped or failed.
    std::function<void()> DownloadBegin;
    std::function<void(const WebLoadEnd&)> DownloadComplete;
};

// The module's one exported function: makes a control whose view is a child of `parent`.
using CreateWebBrowserControlFunction = WebBrowserControl* (*)(QWidget* parent);
inline constexpr const char* kCreateWebBrowserControlSymbol = "quotiva_create_web_browser_control";

}  // namespace quotiva
