#include "rate_sheet_picture.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <iterator>
#include <stdexcept>

namespace quotiva::sampledata {

namespace {

void save(const QImage& img, const std::string& path) {
    if (!img.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write " + path);
}

// A red maple leaf on white inside an orange ring: the sheet is for shipments within Canada.
QImage mapleLeaf() {
    constexpr int kSize = 96;
    QImage img(kSize, kSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(229, 120, 51), 4));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(3, 3, kSize - 6, kSize - 6));
    // The right half of the leaf from its top point down to the stem, on a 100-unit square;
    // the left half is its mirror.
    const QPointF half[] = {{50, 6},  {57, 19}, {64, 15}, {61, 38}, {73, 26}, {76, 32}, {88, 30},
                            {84, 44}, {90, 47}, {70, 62}, {73, 70}, {53, 67}, {53, 90}};
    QPolygonF leaf;
    for (const QPointF& pt : half) leaf << pt;
    for (int i = static_cast<int>(std::size(half)) - 1; i >= 1; --i)
        leaf << QPointF(100 - half[i].x(), half[i].y());
    p.translate(12, 13);
    p.scale(0.72, 0.72);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(213, 43, 30));
    p.drawPolygon(leaf);
    p.end();
    return img;
}

}  // namespace

void WriteRateSheetPictures(const std::string& folder) {
    // Wide and low, like a letterhead mark: a blue band with an orange stripe and a trailer.
    // Drawn on a 360 x 96 grid and kept at two thirds, so that on the page (96 dots an inch) it
    // stays in the blank lines above the sheet's title.
    QImage img(240, 64, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(240.0 / 360, 64.0 / 96);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(28, 63, 136));
    p.drawRect(0, 8, 360, 64);
    p.setBrush(QColor(229, 120, 51));
    p.drawRect(0, 76, 360, 10);
    // Trailer and cab in white on the band, wheels below.
    p.setBrush(Qt::white);
    p.drawRect(150, 20, 140, 40);
    QPainterPath cab;
    cab.moveTo(294, 60);
    cab.lineTo(294, 30);
    cab.lineTo(324, 30);
    cab.lineTo(340, 44);
    cab.lineTo(340, 60);
    cab.closeSubpath();
    p.drawPath(cab);
    p.setBrush(QColor(40, 40, 40));
    for (int x : {168, 192, 270, 318}) p.drawEllipse(QPoint(x, 68), 8, 8);
    // Three speed bars before the trailer.
    p.setBrush(QColor(229, 120, 51));
    for (int i = 0; i < 3; ++i) p.drawRect(30 + 12 * i, 26 + 11 * i, 100 - 12 * i, 6);
    p.end();
    save(img, folder + "/ratesheet.png");
    save(mapleLeaf(), folder + "/ratesheetleaf.png");
}

}  // namespace quotiva::sampledata
