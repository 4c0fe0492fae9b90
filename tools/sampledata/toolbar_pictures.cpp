#include "toolbar_pictures.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <stdexcept>

namespace quotiva::sampledata {

namespace {

constexpr int kSize = 32;

const QColor kNavy(28, 63, 136);
const QColor kOrange(229, 120, 51);
const QColor kRed(200, 40, 40);
const QColor kGreen(40, 140, 60);
const QColor kOutline(40, 40, 40);

void save(const QImage& img, const std::string& path) {
    if (!img.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write " + path);
}

// A transparent picture with a painter ready to draw smoothly on it.
struct Canvas {
    QImage img{kSize, kSize, QImage::Format_ARGB32};
    QPainter p;
    Canvas() {
        img.fill(Qt::transparent);
        p.begin(&img);
        p.setRenderHint(QPainter::Antialiasing);
    }
    QImage done() {
        p.end();
        return img;
    }
};

// A broad arrow pointing left, or right when mirrored.
QImage arrow(bool right) {
    Canvas c;
    QPolygonF shape({{4, 16}, {15, 5}, {15, 11}, {28, 11}, {28, 21}, {15, 21}, {15, 27}});
    if (right)
        for (QPointF& pt : shape) pt.setX(kSize - pt.x());
    c.p.setPen(QPen(kOutline, 1.2));
    c.p.setBrush(kNavy);
    c.p.drawPolygon(shape);
    return c.done();
}

// A red octagon with a white bar.
QImage stop() {
    Canvas c;
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        const double a = (22.5 + 45.0 * i) * 3.14159265358979 / 180.0;
        octagon << QPointF(16 + 13.5 * std::cos(a), 16 + 13.5 * std::sin(a));
    }
    c.p.setPen(QPen(kOutline, 1.2));
    c.p.setBrush(kRed);
    c.p.drawPolygon(octagon);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(Qt::white);
    c.p.drawRect(QRectF(8, 13.5, 16, 5));
    return c.done();
}

// A green circular arrow.
QImage refresh() {
    Canvas c;
    c.p.setPen(QPen(kGreen, 4, Qt::SolidLine, Qt::FlatCap));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawArc(QRectF(6, 6, 20, 20), 90 * 16, 270 * 16);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(kGreen);
    c.p.drawPolygon(QPolygonF({{16, 1}, {23, 6}, {16, 11}}));
    return c.done();
}

// A house: an orange roof over a navy wall with a white door.
QImage home() {
    Canvas c;
    c.p.setPen(QPen(kOutline, 1.2));
    c.p.setBrush(kNavy);
    c.p.drawRect(QRectF(7, 15, 18, 13));
    c.p.setBrush(kOrange);
    c.p.drawPolygon(QPolygonF({{3, 16}, {16, 4}, {29, 16}}));
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(Qt::white);
    c.p.drawRect(QRectF(14, 20, 5, 8));
    return c.done();
}

// A magnifying glass.
QImage search() {
    Canvas c;
    c.p.setPen(QPen(kOrange, 5, Qt::SolidLine, Qt::RoundCap));
    c.p.drawLine(QPointF(19, 19), QPointF(28, 28));
    c.p.setPen(QPen(kNavy, 3));
    c.p.setBrush(QColor(210, 230, 250));
    c.p.drawEllipse(QPointF(13, 13), 9, 9);
    return c.done();
}

// A printer with a sheet coming out.
QImage print() {
    Canvas c;
    c.p.setPen(QPen(kOutline, 1.2));
    c.p.setBrush(Qt::white);
    c.p.drawRect(QRectF(9, 3, 14, 10));
    c.p.setBrush(kNavy);
    c.p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
    c.p.setBrush(Qt::white);
    c.p.drawRect(QRectF(9, 19, 14, 10));
    c.p.setPen(QPen(QColor(120, 120, 120), 1));
    for (double y : {22.5, 25.5}) c.p.drawLine(QPointF(11, y), QPointF(21, y));
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(kOrange);
    c.p.drawEllipse(QPointF(25, 15), 1.5, 1.5);
    return c.done();
}

// An open door with an arrow leading out.
QImage exitPicture() {
    Canvas c;
    c.p.setPen(QPen(kOutline, 1.2));
    c.p.setBrush(QColor(230, 230, 230));
    c.p.drawRect(QRectF(4, 3, 14, 26));
    c.p.setBrush(kNavy);
    c.p.drawPolygon(QPolygonF({{4, 3}, {12, 6}, {12, 31}, {4, 29}}));
    c.p.setBrush(kOrange);
    c.p.drawPolygon(
        QPolygonF({{16, 13}, {22, 13}, {22, 8}, {30, 16}, {22, 24}, {22, 19}, {16, 19}}));
    return c.done();
}

}  // namespace

void WriteToolbarPictures(const std::string& folder) {
    save(arrow(false), folder + "/brwback.png");
    save(arrow(true), folder + "/brwforward.png");
    save(stop(), folder + "/brwstop.png");
    save(refresh(), folder + "/brwrefresh.png");
    save(home(), folder + "/brwhome.png");
    save(search(), folder + "/brwsearch.png");
    save(print(), folder + "/brwprint.png");
    save(exitPicture(), folder + "/brwexit.png");
}

}  // namespace quotiva::sampledata
