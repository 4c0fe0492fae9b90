#pragma once
// The one way the windows take a picture from the installation's files (graphics/*.png, the
// rate sheet's pictures, the browser's toolbar pictures, the hand cursor graphics/finger.cur):
// the file is read whole through the bounded reader and decoded from memory. Such a file may be
// damaged in any way: a FIFO would hang the window for good in a plain read, a folder or device
// is no picture, a file of gigabytes would hold up the start, a small file may claim a picture
// of billions of pixels, or hold garbage. Each gives an empty picture (the window shows nothing
// in its place, or the platform's own pointer), never a hang or a crash.

#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <cstddef>
#include <string>

namespace quotiva {

// The largest picture file read: a window's picture is a few kilobytes, a full-screen
// uncompressed one a few megabytes.
inline constexpr std::size_t kMaxPictureFileBytes = 8 * 1024 * 1024;
// The most memory a decoded picture may take, in megabytes (4096 x 4096 pixels of 32 bits).
inline constexpr int kMaxPictureMegabytes = 64;

// A picture decoded from bytes held in memory; `format` ("cur", "png") when the bytes do not
// tell it themselves. Null when they are no picture, or one larger than kMaxPictureMegabytes.
// Also for pictures read elsewhere with limits of their own (the help set's, the region map).
QImage DecodePicture(const QByteArray& bytes, const char* format = nullptr);

// The picture in the installation's file at `path`; null (an empty pixmap) when the file is
// missing or damaged.
QImage LoadInstallationImage(const std::string& path, const char* format = nullptr);
QPixmap LoadInstallationPicture(const std::string& path);

// The cursor in a .cur file of the installation, with the hot spot its header gives; `fallback`
// when the file is missing or damaged.
QCursor LoadInstallationCursor(const std::string& path, const QCursor& fallback);

}  // namespace quotiva
