#include "platform/help_browser.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

#include "platform_core/help_set.h"

namespace quotiva {

namespace {

// What a picture that is not shown shows instead: the icon Qt itself shows for a picture it
// cannot find. A picture must never be null: the document would then load the picture's name
// from the disk by itself, wherever it points (and wait for ever on a FIFO).
QPixmap MissingPicture() {
    QPixmap icon(":/qt-project.org/styles/commonstyle/images/file-16.png");
    if (icon.isNull()) {
        icon = QPixmap(1, 1);
        icon.fill(Qt::transparent);
    }
    return icon;
}

// The bytes a data: address holds ("data:image/png;base64,iVBOR..."), as the document itself
// would read them; none when there is no comma to start them. No larger than the page that
// holds the address.
QByteArray DataAddressBytes(const QUrl& address) {
    const QByteArray text = QByteArray::fromPercentEncoding(
        address.url(QUrl::FullyEncoded | QUrl::RemoveScheme).toLatin1());
    const qsizetype comma = text.indexOf(',');
    if (comma < 0) return {};
    const QByteArray bytes = text.mid(comma + 1);
    return text.left(comma).trimmed().toLower().endsWith(";base64") ? QByteArray::fromBase64(bytes)
                                                                     : bytes;
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent, std::size_t maxPageBytes)
    : QTextBrowser(parent), maxPageBytes_(maxPageBytes) {}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const bool picture = type == QTextDocument::ImageResource;
    // The page comes first: the pictures it names (the document asks for each address once, and
    // keeps it) all count against its own budget.
    if (type == QTextDocument::HtmlResource) pictures_.Restart();
    // Written into the page itself: no file is read, and the picture is decoded here as every
    // other is (the document would decode it without any limit).
    if (name.scheme().compare("data", Qt::CaseInsensitive) == 0) {
        const QByteArray bytes = DataAddressBytes(name);
        return picture ? this->picture(bytes) : QVariant(bytes);
    }
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    std::string bytes;
    if (folder_.empty() || !url.isLocalFile() ||
        !ReadHelpFile(folder_, url.toLocalFile().toStdString(),
                      picture ? kMaxHelpPictureBytes : maxPageBytes_, bytes)
             .empty())
        return picture ? QVariant(MissingPicture()) : QVariant(QByteArray());
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (!picture) return data;
    return this->picture(data);
}

QVariant HelpBrowser::picture(const QByteArray& bytes) {
    // Decoded here, so a file that is no picture (or claims one of billions of pixels) also ends
    // as the missing picture. Handed over as the pixmap the document draws: a picture handed as
    // an image would be copied into a new pixmap each time the page is laid out or drawn.
    const QImage img = pictures_.Decode(bytes);
    if (img.isNull()) return MissingPicture();
    return QPixmap::fromImage(img);
}

}  // namespace quotiva
