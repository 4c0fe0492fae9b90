/*
 * Passes web addresses to the desktop through Qt; strict parsing makes a malformed address an
 * invalid URL instead of repairing it.
 */
#include "platform/web_page_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace quotiva {

bool DesktopWebPageOpener::Open(const std::string& address) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

WebPageOpener& DefaultWebPageOpener() {
    static DesktopWebPageOpener opener;
    return opener;
}

}  // namespace quotiva
