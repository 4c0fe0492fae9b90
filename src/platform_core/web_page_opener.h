#pragma once
// Opening a web address in the desktop's own browser. The carrier's pages are live web pages
// with their own navigation, so the program hands them to the browser the user already has
// instead of embedding one; tests put a recording opener in its place. The desktop's own is in
// platform/desktop_openers.h.

#include <string>
#include <vector>

namespace quotiva {

class WebPageOpener {
public:
    virtual ~WebPageOpener() = default;
    // Asks the desktop to show `address`; false when the desktop refused it (no browser, no
    // handler for the scheme).
    virtual bool Open(const std::string& address) = 0;
};

// Tests: records every address and answers `result`.
class RecordingWebPageOpener : public WebPageOpener {
public:
    bool Open(const std::string& address) override {
        opened.push_back(address);
        return result;
    }
    std::vector<std::string> opened;
    bool result = true;
};

}  // namespace quotiva
