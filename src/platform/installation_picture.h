#pragma once
// The one way the windows take a picture from the installation's files (graphics/*.png, the
// rate sheet's pictures, the browser's toolbar pictures, the hand cursor graphics/finger.cur) and
// from the pages they show (a help topic's or a rule page's pictures): the file is read whole
// through the bounded reader and decoded from memory. Such a file may be damaged in any way: a
// FIFO would hang the window for good in a plain read, a folder or device is no picture, a file
// of gigabytes would hold up the start, a small file may claim a picture of billions of pixels,
// or hold garbage. Each gives an empty picture (the window shows nothing in its place, or the
// platform's own pointer), never a hang or a crash.

#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quotiva {

// The largest picture file read: a window's picture is a few kilobytes, a full-screen
// uncompressed one a few megabytes.
inline constexpr std::size_t kMaxPictureFileBytes = 8 * 1024 * 1024;
// The most memory a picture may take as it is shown, in megabytes (4096 x 4096 pixels of 32
// bits). Counted at 32 bits a pixel (more for a deeper picture) whatever the file's own depth:
// a picture is shown from a copy of that depth, so a 1-bit picture of 5600 x 5600 pixels, 4 MB
// decoded from a file of 4 KB, takes 125 MB on the screen.
inline constexpr int kMaxPictureMegabytes = 64;
// The most memory the pictures of one page take together, counted as above: a page may show one
// picture of the largest size, or many smaller ones. Without it a help topic of 60 KB holding
// twelve different pictures of 4 KB each takes 1.5 GB.
inline constexpr std::int64_t kMaxPagePictureBytes = std::int64_t{64} * 1024 * 1024;

// A picture decoded from bytes held in memory; `format` ("cur", "png") when the bytes do not
// tell it themselves. Null when they are no picture, or one larger than kMaxPictureMegabytes.
// Also for pictures read elsewhere with limits of their own (the help set's, the region map).
QImage DecodePicture(const QByteArray& bytes, const char* format = nullptr);

// The pictures of one page, decoded within the page's budget. Each address a page names is
// decoded once: the page's document keeps that one picture and draws it wherever the address
// stands, so a picture counts once however often the page shows it.
class PagePictures {
public:
    // A picture decoded as DecodePicture does and counted against what the page has left; null,
    // with nothing counted, when it is no picture or takes more than is left. A picture whose
    // header gives its size is refused before it is decoded.
    QImage Decode(const QByteArray& bytes);
    // The next page: the whole budget again.
    void Restart() { left_ = kMaxPagePictureBytes; }

private:
    std::int64_t left_ = kMaxPagePictureBytes;
};

// The picture in the installation's file at `path`; null (an empty pixmap) when the file is
// missing or damaged.
QImage LoadInstallationImage(const std::string& path, const char* format = nullptr);
QPixmap LoadInstallationPicture(const std::string& path);

// The cursor in a .cur file of the installation, with the hot spot its header gives; `fallback`
// when the file is missing or damaged.
QCursor LoadInstallationCursor(const std::string& path, const QCursor& fallback);

}  // namespace quotiva
