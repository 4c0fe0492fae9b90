#include "platform/installation_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

#include "common/bounded_read.h"

namespace quotiva {

namespace {

constexpr std::int64_t kMaxPictureBytes = std::int64_t{kMaxPictureMegabytes} * 1024 * 1024;

// The file's bytes, or an empty array when it cannot be read as a picture file.
QByteArray PictureBytes(const std::string& path) {
    std::string bytes;
    if (ReadRegularFile(path, kMaxPictureFileBytes, bytes) != FileProblem::None) return {};
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The memory a picture of `size` pixels takes as it is shown, when decoded to `format`.
std::int64_t shownBytes(const QSize& size, QImage::Format format) {
    const int bits = std::max<int>(32, QImage::toPixelFormat(format).bitsPerPixel());
    return std::int64_t{std::max(size.width(), 0)} * std::max(size.height(), 0) * (bits / 8);
}

// A picture decoded from `bytes` that takes at most `limit` bytes as it is shown.
QImage decodeWithin(const QByteArray& bytes, const char* format, std::int64_t limit) {
    if (bytes.isEmpty() || limit <= 0) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
    // A file of a few bytes may claim billions of pixels: refused on its header's word, before
    // a pixel is decoded.
    const QSize claimed = reader.size();
    if (claimed.isValid() && shownBytes(claimed, reader.imageFormat()) > limit) return {};
    // A format whose header does not tell its size ahead is stopped by the decoder itself before
    // it allocates more than one picture may take. The limit is Qt's own for the whole program.
    QImageReader::setAllocationLimit(kMaxPictureMegabytes);
    QImage image;
    if (!reader.read(&image)) return {};
    if (shownBytes(image.size(), image.format()) > limit) return {};
    return image;
}

}  // namespace

QImage DecodePicture(const QByteArray& bytes, const char* format) {
    return decodeWithin(bytes, format, kMaxPictureBytes);
}

QImage PagePictures::Decode(const QByteArray& bytes) {
    const QImage image = decodeWithin(bytes, nullptr, std::min(left_, kMaxPictureBytes));
    left_ -= shownBytes(image.size(), image.format());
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
