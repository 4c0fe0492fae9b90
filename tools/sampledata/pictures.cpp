#include "pictures.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace quotiva::sampledata {

namespace {

constexpr int kPictureSize = 50;

void save(const QImage& img, const std::string& path) {
    if (!img.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write " + path);
}

// Seven segments a..g of a digit cell, as polygons in a 20 x 34 box.
QPolygonF segment(char s) {
    const double t = 4;  // stroke thickness
    auto horiz = [&](double y) {
        return QPolygonF({{2 + t / 2, y}, {4 + t / 2, y - t / 2}, {16 - t / 2, y - t / 2},
                          {18 - t / 2, y}, {16 - t / 2, y + t / 2}, {4 + t / 2, y + t / 2}});
    };
    auto vert = [&](double x, double y0, double y1) {
        return QPolygonF({{x, y0 + 1}, {x + t / 2, y0 + 1 + t / 2}, {x + t / 2, y1 - 1 - t / 2},
                          {x, y1 - 1}, {x - t / 2, y1 - 1 - t / 2}, {x - t / 2, y0 + 1 + t / 2}});
    };
    switch (s) {
        case 'a': return horiz(2);
        case 'g': return horiz(17);
        case 'd': return horiz(32);
        case 'f': return vert(2 + t / 2, 2, 17);
        case 'b': return vert(18 - t / 2, 2, 17);
        case 'e': return vert(2 + t / 2, 17, 32);
        case 'c': return vert(18 - t / 2, 17, 32);
    }
    return {};
}

const char* segmentsOf(int digit) {
    static const std::array<const char*, 10> segs = {"abcdef", "bc",     "abdeg", "abcdg",
                                                     "bcfg",   "acdfg",  "acdefg", "abc",
                                                     "abcdefg", "abcdfg"};
    return segs.at(digit);
}

// The picture for n days: a white digit on an orange tile with a dark rim.
QImage daysPicture(int n) {
    QImage img(kPictureSize, kPictureSize, QImage::Format_ARGB32);
    img.fill(QColor(28, 63, 136));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255), 2));
    p.setBrush(QColor(229, 120, 51));
    p.drawRoundedRect(QRectF(3, 3, 44, 44), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.translate(15, 8);
    for (const char* s = segmentsOf(n); *s; ++s) p.drawPolygon(segment(*s));
    p.end();
    return img;
}

// A soap bubble of hue h with a light spot; transparent around it.
QImage bubblePicture(int n) {
    QImage img(kPictureSize, kPictureSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = QColor::fromHsv((n * 40) % 360, 150, 255);
    const double r = 14 + n;  // each picture a different size
    const QPointF centre(25, 25);
    QRadialGradient g(centre, r);
    g.setColorAt(0.0, QColor(c.red(), c.green(), c.blue(), 40));
    g.setColorAt(0.85, QColor(c.red(), c.green(), c.blue(), 120));
    g.setColorAt(1.0, QColor(c.red(), c.green(), c.blue(), 220));
    p.setBrush(g);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawEllipse(centre, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawEllipse(QPointF(25 - r / 2.5, 25 - r / 2.5), r / 5, r / 7);
    p.end();
    return img;
}

// A pointing hand, 32 x 32, the index finger's tip at (11, 1).
QImage handPicture() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(9, 1, 5, 16), 2.5, 2.5);     // index finger
    hand.addRoundedRect(QRectF(14, 9, 4.5, 9), 2, 2);       // middle
    hand.addRoundedRect(QRectF(18.5, 10, 4.5, 9), 2, 2);    // ring
    hand.addRoundedRect(QRectF(23, 11, 4, 9), 2, 2);        // little
    hand.addRoundedRect(QRectF(4, 14, 6, 4), 2, 2);         // thumb
    hand.addRoundedRect(QRectF(7, 15, 20, 12), 4, 4);       // palm
    hand.setFillRule(Qt::WindingFill);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(hand.simplified());
    p.end();
    return img;
}

// The background of the bill-of-lading windows' links: the carrier's navy, darker towards the
// foot, where a bill of lading lies under a trailer on the road with the orange stripe; the
// white links above stay legible on it.
QImage billPanelPicture() {
    const int w = kBillPanelWidth, h = kBillPanelHeight;
    QImage img(w, h, QImage::Format_ARGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(28, 63, 136));
    sky.setColorAt(0.7, QColor(22, 50, 112));
    sky.setColorAt(1.0, QColor(12, 28, 70));
    p.fillRect(img.rect(), sky);
    // Faint diagonal lines, as on a form's security paper.
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    for (int x = -h; x < w; x += 12) p.drawLine(QPointF(x, h), QPointF(x + h, 0));
    // The bill: a sheet with its ruled lines, turned a little.
    const double footTop = h - 78;
    p.save();
    p.translate(w - 62, footTop - 4);
    p.rotate(-8);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRect(QRectF(0, 0, 40, 52));
    p.setBrush(QColor(229, 120, 51, 170));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(4, 4, 20, 4));
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    for (int k = 0; k < 6; ++k) p.drawLine(QPointF(4, 14 + 6 * k), QPointF(36, 14 + 6 * k));
    p.restore();
    // The road and the trailer.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRect(QRectF(10, h - 16, w - 20, 2));
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawRoundedRect(QRectF(14, h - 46, 84, 24), 2, 2);  // trailer
    p.drawRoundedRect(QRectF(100, h - 40, 22, 18), 3, 3);  // cab
    p.setBrush(QColor(229, 120, 51));
    p.drawRect(QRectF(18, h - 37, 76, 5));  // the stripe
    p.setBrush(QColor(10, 14, 30));
    for (double x : {26.0, 42.0, 112.0}) p.drawEllipse(QPointF(x, h - 20), 5, 5);
    p.end();
    return img;
}

void put16(std::string& b, int v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& b, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b += static_cast<char>((v >> (8 * k)) & 0xFF);
}

// A one-image .cur file: the icon layout with the hot spot where an icon keeps planes and bit
// count, a 32-bit bottom-up image and an all-zero AND mask (the alpha channel decides).
std::string curFile(const QImage& img, int hotX, int hotY) {
    const int w = img.width(), h = img.height();
    const int maskRow = ((w + 31) / 32) * 4;
    const std::uint32_t imageBytes = 40 + w * h * 4 + maskRow * h;
    std::string b;
    put16(b, 0);
    put16(b, 2);  // cursor
    put16(b, 1);
    b += static_cast<char>(w);
    b += static_cast<char>(h);
    b += '\0';
    b += '\0';
    put16(b, hotX);
    put16(b, hotY);
    put32(b, imageBytes);
    put32(b, 22);
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(w));
    put32(b, static_cast<std::uint32_t>(h * 2));  // colour and mask
    put16(b, 1);
    put16(b, 32);
    put32(b, 0);
    put32(b, static_cast<std::uint32_t>(w * h * 4 + maskRow * h));
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) put32(b, img.pixel(x, y));  // 0xAARRGGBB is BGRA in memory
    b.append(static_cast<std::size_t>(maskRow * h), '\0');
    return b;
}

}  // namespace

void WritePictures(const std::string& folder) {
    for (int n = 1; n <= 9; ++n) {
        save(daysPicture(n), folder + "/days" + std::to_string(n) + ".png");
        save(bubblePicture(n), folder + "/bubble" + std::to_string(n) + ".png");
    }
    save(billPanelPicture(), folder + "/billpanel.png");
    std::ofstream cur(folder + "/finger.cur", std::ios::binary | std::ios::trunc);
    cur << curFile(handPicture(), 11, 1);
    if (!cur) throw std::runtime_error("cannot write " + folder + "/finger.cur");
}

}  // namespace quotiva::sampledata
