/*
 * Hands a document's local path, as a file URL, to the desktop through Qt and returns whether Qt
 * reports success.
 */
#include "platform/document_opener.h"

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

}  // namespace quotiva
