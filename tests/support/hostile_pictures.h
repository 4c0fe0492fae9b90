#pragma once
// Pictures that take far more memory shown than their files do: a picture of one bit a pixel,
// all of one colour, compresses to almost nothing and is shown from a copy of 32 bits a pixel
// (5600 x 5600 pixels: a file of 4 KB, 125 MB on the screen).

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <sys/resource.h>

namespace quotiva::testing {

// A PNG file's bytes: `side` x `side` pixels of one bit.
inline QByteArray OneBitPng(int side) {
    QImage img(side, side, QImage::Format_Mono);
    img.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// The picture written into a page as a data: address. Addresses with different tags name the
// same bytes as different pictures, as a page with many pictures does.
inline QString DataAddress(const QByteArray& png, int tag = 0) {
    return "data:image/png;n=" + QString::number(tag) + ";base64," + QString::fromLatin1(png.toBase64());
}

// The most memory the process has held so far, in megabytes.
inline long PeakMegabytes() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_maxrss / 1024;
}

}  // namespace quotiva::testing
