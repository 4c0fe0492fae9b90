#include "reference_pictures.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <stdexcept>

namespace quotiva::sampledata {

namespace {

constexpr int kFlagWidth = 60, kFlagHeight = 40;
constexpr int kArrowSize = 32;
constexpr int kDecorationSize = 96;

const QColor kFlagRed(178, 34, 52);
const QColor kFlagBlue(60, 59, 110);
const QColor kLeafRed(216, 6, 33);
const QColor kOrange(229, 120, 51);
const QColor kNavy(28, 63, 136);

void save(const QImage& img, const std::string& path) {
    if (!img.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write " + path);
}

QImage canvas(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// Thirteen stripes and a blue canton with rows of white dots for the stars.
QImage usFlag() {
    QImage img = canvas(kFlagWidth, kFlagHeight);
    QPainter p(&img);
    const double stripe = kFlagHeight / 13.0;
    for (int i = 0; i < 13; ++i)
        p.fillRect(QRectF(0, i * stripe, kFlagWidth, stripe + 0.5), i % 2 ? Qt::white : kFlagRed);
    const QRectF canton(0, 0, kFlagWidth * 0.4, stripe * 7);
    p.fillRect(canton, kFlagBlue);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col)
            p.drawEllipse(QPointF(2.2 + col * 3.8 + (row % 2) * 1.9, 2.4 + row * 4.9), 0.9, 0.9);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, kFlagWidth - 1, kFlagHeight - 1));
    p.end();
    return img;
}

// Red, white, red, with an eleven-pointed leaf on a stem in the white square.
QImage canadianFlag() {
    QImage img = canvas(kFlagWidth, kFlagHeight);
    QPainter p(&img);
    const double side = kFlagWidth / 4.0;
    p.fillRect(QRectF(0, 0, side, kFlagHeight), kLeafRed);
    p.fillRect(QRectF(side, 0, side * 2, kFlagHeight), Qt::white);
    p.fillRect(QRectF(side * 3, 0, side, kFlagHeight), kLeafRed);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kLeafRed);
    const QPointF c(kFlagWidth / 2.0, kFlagHeight / 2.0 - 1);
    QPolygonF leaf;
    const int points = 22;
    for (int i = 0; i < points; ++i) {
        const double a = M_PI / 2 + i * 2 * M_PI / points;
        const double r = (i % 2 == 0 ? 13.0 : 6.5) * (std::sin(a) < -0.6 ? 0.55 : 1.0);
        leaf << QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    }
    p.drawPolygon(leaf);
    p.drawRect(QRectF(c.x() - 0.8, c.y() + 4, 1.6, 9));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, kFlagWidth - 1, kFlagHeight - 1));
    p.end();
    return img;
}

// A white arrow on an orange disc, pointing up or down.
QImage arrow(bool up) {
    QImage img = canvas(kArrowSize, kArrowSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(kOrange);
    p.drawEllipse(QRectF(1, 1, kArrowSize - 2, kArrowSize - 2));
    QPolygonF shape({{16, 6}, {26, 17}, {20, 17}, {20, 26}, {12, 26}, {12, 17}, {6, 17}});
    if (!up)
        for (QPointF& pt : shape) pt.setY(kArrowSize - pt.y());
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(shape);
    p.end();
    return img;
}

// The reference windows' emblem: a trailer on the road under a rising sun, in the carrier's
// orange and blue.
QImage decoration() {
    const int s = kDecorationSize;
    QImage img = canvas(s, s);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(2, 2, s - 4, s - 4), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    p.drawPie(QRectF(22, 18, 52, 52), 0, 180 * 16);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 44, 80, 3));                           // horizon
    p.drawRoundedRect(QRectF(14, 52, 50, 20), 2, 2);             // trailer
    p.drawRoundedRect(QRectF(66, 58, 16, 14), 3, 3);             // cab
    p.setBrush(kOrange);
    p.drawRect(QRectF(18, 60, 42, 4));                           // the trailer's stripe
    p.setBrush(QColor(20, 20, 20));
    for (double x : {24.0, 38.0, 74.0}) p.drawEllipse(QPointF(x, 75), 4.5, 4.5);
    p.end();
    return img;
}

}  // namespace

void WriteReferencePictures(const std::string& folder) {
    save(usFlag(), folder + "/usflag.png");
    save(canadianFlag(), folder + "/cdnflag.png");
    save(arrow(true), folder + "/arrowup.png");
    save(arrow(false), folder + "/arrowdown.png");
    save(decoration(), folder + "/reference.png");
}

}  // namespace quotiva::sampledata
