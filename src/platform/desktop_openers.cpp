#include "platform/desktop_openers.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace quotiva {

namespace {
class DesktopDocumentOpener : public DocumentOpener {
public:
    bool Open(const std::string& path) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
};
}  // namespace

DocumentOpener& DefaultDocumentOpener() {
    static DesktopDocumentOpener opener;
    return opener;
}

bool DesktopWebPageOpener::Open(const std::string& address) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

WebPageOpener& DefaultWebPageOpener() {
    static DesktopWebPageOpener opener;
    return opener;
}

}  // namespace quotiva
