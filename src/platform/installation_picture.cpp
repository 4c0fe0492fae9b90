#include "platform/installation_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

#include "common/bounded_read.h"

namespace quotiva {

namespace {

// The file's bytes, or an empty array when it cannot be read as a picture file.
QByteArray PictureBytes(const std::string& path) {
    std::string bytes;
    if (ReadRegularFile(path, kMaxPictureFileBytes, bytes) != FileProblem::None) return {};
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

QImage DecodePicture(const QByteArray& bytes, const char* format) {
    if (bytes.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
    // A file of a few bytes may claim billions of pixels: refused before they are allocated.
    reader.setAllocationLimit(kMaxPictureMegabytes);
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

QImage LoadInstallationImage(const std::string& path, const char* format) {
    return DecodePicture(PictureBytes(path), format);
}

QPixmap LoadInstallationPicture(const std::string& path) {
    return QPixmap::fromImage(LoadInstallationImage(path));
}

QCursor LoadInstallationCursor(const std::string& path, const QCursor& fallback) {
    const QByteArray bytes = PictureBytes(path);
    const QImage image = DecodePicture(bytes, "cur");
    if (image.isNull()) return fallback;
    // A .cur file keeps the hot spot of its first picture where an icon keeps planes and bit
    // count: bytes 10 to 13, after the 6-byte header and the picture's size and colours.
    const auto u16 = [&](int at) {
        return static_cast<int>(static_cast<unsigned char>(bytes[at])) |
               (static_cast<int>(static_cast<unsigned char>(bytes[at + 1])) << 8);
    };
    const bool entry = bytes.size() >= 14;
    const int x = entry ? std::min(u16(10), image.width() - 1) : 0;
    const int y = entry ? std::min(u16(12), image.height() - 1) : 0;
    return QCursor(QPixmap::fromImage(image), x, y);
}

}  // namespace quotiva
