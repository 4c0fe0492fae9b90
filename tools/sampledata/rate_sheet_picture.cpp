#include "rate_sheet_picture.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <stdexcept>

namespace quotiva::sampledata {

void WriteRateSheetPicture(const std::string& folder) {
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
    const std::string path = folder + "/ratesheet.png";
    if (!img.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write " + path);
}

}  // namespace quotiva::sampledata
