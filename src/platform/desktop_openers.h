#pragma once
// The desktop's own openers, over QDesktopServices: a produced document goes to the program the
// user chose for its kind, a web address to the user's browser. The windows take the contracts
// (platform_core/document_opener.h, platform_core/web_page_opener.h); the program passes these.

#include <string>

#include "platform_core/document_opener.h"
#include "platform_core/web_page_opener.h"

namespace quotiva {

// The desktop's document opener, shared by the whole program.
DocumentOpener& DefaultDocumentOpener();

// QDesktopServices::openUrl.
class DesktopWebPageOpener : public WebPageOpener {
public:
    bool Open(const std::string& address) override;
};
// The program's instance.
WebPageOpener& DefaultWebPageOpener();

}  // namespace quotiva
