#include "platform/help_browser.h"

#include <QByteArray>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

#include "platform/installation_picture.h"
#include "platform_core/help_set.h"

namespace quotiva {

namespace {

// What a picture that is not shown shows instead: the icon Qt itself shows for a picture it
// cannot find. A picture must never be null: the document would then load the picture's name
// from the disk by itself, wherever it points (and wait for ever on a FIFO).
QImage MissingPicture() {
    QImage icon(":/qt-project.org/styles/commonstyle/images/file-16.png");
    if (icon.isNull()) {
        icon = QImage(1, 1, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
    }
    return icon;
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent, std::size_t maxPageBytes)
    : QTextBrowser(parent), maxPageBytes_(maxPageBytes) {}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const bool picture = type == QTextDocument::ImageResource;
    // Pictures written into the page itself read no file.
    if (name.scheme().compare("data", Qt::CaseInsensitive) == 0) return QVariant();
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    std::string bytes;
    if (folder_.empty() || !url.isLocalFile() ||
        !ReadHelpFile(folder_, url.toLocalFile().toStdString(),
                      picture ? kMaxHelpPictureBytes : maxPageBytes_, bytes)
             .empty())
        return picture ? QVariant(MissingPicture()) : QVariant(QByteArray());
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (!picture) return data;
    // Decoded here, so a file that is no picture (or claims one of billions of pixels) also
    // ends as the missing picture.
    const QImage img = DecodePicture(data);
    if (img.isNull()) return MissingPicture();
    return img;
}

}  // namespace quotiva
