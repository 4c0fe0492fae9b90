#pragma once
// Opening a web address in the desktop's own browser. The carrier's pages are live web pages
// with their own navigation, so the program hands them to the browser the user already has
// instead of embedding one; tests put a recording opener in its place. The desktop's own is in
// platform/desktop_openers.h.

#include <string>
#include <vector>

#include "platform_core/document_opener.h"

namespace quotiva {

// A web page the desktop could not show (no browser, no handler for the scheme), told with the
// page's address.
inline constexpr int kErrWebPageNotShown = 21102;

class WebPageOpener {
  public:
    virtual ~WebPageOpener() = default;
    // Asks the desktop to show `address` and returns without waiting for it; `done` is called
    // exactly once with the desktop's answer, as DocumentOpener::Open calls it.
    virtual void Open(const std::string& address, DesktopOpeningDone done) = 0;
};

// Tests: records every address and answers at once: shown, or not shown when `result` is false.
class RecordingWebPageOpener : public WebPageOpener {
  public:
    void Open(const std::string& address, DesktopOpeningDone done) override {
        opened.push_back(address);
        if (result)
            done({});
        else
            done({DesktopOpening::Result::NotShown, "the test's desktop shows no web page"});
    }
    std::vector<std::string> opened;
    bool result = true;
};

}  // namespace quotiva
