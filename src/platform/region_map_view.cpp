/*
 * Draws a map as a graphics scene: a picture at the back, outlined shapes over it and an optional
 * notice on top. Shape lines are parsed into paths in the picture's pixel coordinates, so picture,
 * outlines and hit tests share one coordinate system and scaling is left to the view. The hash
 * finds a shape's item by its key, and the item carries the same key so that a click can be traced
 * back to it. The scene owns the items; the pointers kept here are only references and must be
 * dropped when their items are deleted.
 */
#include "platform/region_map_view.h"

#include <QBrush>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMouseEvent>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>

#include "platform/installation_picture.h"

namespace quotiva {

namespace {
// The shape's key, stored on its item.
constexpr int kKeyData = 0;
const QColor kOutline(60, 60, 60);
}  // namespace

// Rings are judged one by one, so a bad ring is dropped and the others stay. "A,0 0 10 0 10 10,5
// 5" gives one triangle: the second ring has two numbers where six are needed.
QPainterPath ParseShapeLine(const QString& line) {
    QPainterPath path;
    // With this rule a ring lying inside another cuts a hole in the fill.
    path.setFillRule(Qt::OddEvenFill);
    const QStringList parts = line.split(QLatin1Char(','));
    for (int i = 1; i < parts.size(); ++i) {
        const QStringList nums = parts[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (nums.size() < 6 || nums.size() % 2 != 0) continue;
        QPolygonF ring;
        bool ok = true;
        for (int k = 0; k + 1 < nums.size() && ok; k += 2) {
            bool okx = false, oky = false;
            const double x = nums[k].toDouble(&okx), y = nums[k + 1].toDouble(&oky);
            // "nan" and "inf" read as numbers, but outline nothing.
            ok = okx && oky && qIsFinite(x) && qIsFinite(y);
            ring << QPointF(x, y);
        }
        if (!ok) continue;
        path.addPolygon(ring);
        path.closeSubpath();
    }
    return path;
}

RegionMapView::RegionMapView(QWidget* parent) : QGraphicsView(parent), scene_(new QGraphicsScene(this)) {
    setScene(scene_);
    // The scroll bars stay off because resizeEvent refits the scene: a bar that came and went
    // would change the viewport and cause another resize.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing, true);
    setAlignment(Qt::AlignCenter);
}

void RegionMapView::clearMap() {
    // This deletes the items themselves, so the hash and the three pointers have to be emptied
    // with it.
    scene_->clear();
    shapes_.clear();
    picture_ = nullptr;
    notice_ = nullptr;
    noticePanel_ = nullptr;
}

bool RegionMapView::setPicture(const QByteArray& data) {
    const QPixmap pix = QPixmap::fromImage(DecodePicture(data));
    if (pix.isNull()) return false;
    if (picture_) {
        picture_->setPixmap(pix);
    } else {
        picture_ = scene_->addPixmap(pix);
        // Shapes keep the default height of 0, so the picture lies under them whichever is added
        // first.
        picture_->setZValue(-1);
    }
    scene_->setSceneRect(picture_->boundingRect());
    fitPicture();
    return true;
}

bool RegionMapView::addShape(const QString& key, const QString& line) {
    const QPainterPath path = ParseShapeLine(line);
    if (path.isEmpty()) return false;
    // The new line has already parsed by now, so a bad one leaves the old shape in place. Deleting
    // an item also takes it out of the scene; its fill goes with it.
    if (auto* old = shapes_.take(key)) delete old;
    auto* item = scene_->addPath(path, QPen(kOutline, 0.8), Qt::NoBrush);
    item->setData(kKeyData, key);
    item->setToolTip(key);
    shapes_.insert(key, item);
    if (!picture_) scene_->setSceneRect(scene_->itemsBoundingRect());
    return true;
}

void RegionMapView::fillShape(const QString& key, const QColor& color) {
    if (auto* item = shapes_.value(key)) item->setBrush(color.isValid() ? QBrush(color) : QBrush());
}

void RegionMapView::showNotice(const QString& text) {
    if (!notice_) {
        // On a pale panel, so that it reads over the picture's outlines.
        noticePanel_ = scene_->addRect(QRectF(), QPen(kOutline, 0.8), QColor(255, 255, 255, 230));
        noticePanel_->setZValue(9);
        notice_ = scene_->addText(text);
        notice_->setZValue(10);
    } else {
        notice_->setPlainText(text);
    }
    const QRectF r = scene_->sceneRect();
    // Long lines (a file's full name) wrap within the map.
    if (r.width() > 32) notice_->setTextWidth(r.width() - 16);
    notice_->setPos(r.left() + 8, r.top() + 8);
    // Measured after the wrap width and position are set, since both change the rectangle the
    // panel must cover.
    noticePanel_->setRect(notice_->sceneBoundingRect().adjusted(-4, -3, 4, 3));
    if (r.isEmpty()) scene_->setSceneRect(notice_->sceneBoundingRect().adjusted(-8, -8, 8, 8));
}

QColor RegionMapView::shapeFill(const QString& key) const {
    const auto* item = shapes_.value(key);
    // A brush without a style still reports a colour, black, so the style has to be tested first.
    if (!item || item->brush().style() == Qt::NoBrush) return QColor();
    return item->brush().color();
}

QPainterPath RegionMapView::shapePath(const QString& key) const {
    const auto* item = shapes_.value(key);
    return item ? item->path() : QPainterPath();
}

QString RegionMapView::notice() const {
    return notice_ ? notice_->toPlainText() : QString();
}

// Only shapes carry a key, so the picture, the notice and its panel are passed over and a shape
// under the notice can still be hit.
QString RegionMapView::keyAt(const QPointF& p) const {
    for (QGraphicsItem* item : scene_->items(p, Qt::ContainsItemShape, Qt::DescendingOrder)) {
        const QVariant key = item->data(kKeyData);
        if (key.isValid()) return key.toString();
    }
    return QString();
}

void RegionMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QString key = keyAt(mapToScene(event->position().toPoint()));
        if (!key.isEmpty()) {
            emit shapeClicked(key);
            event->accept();
            return;
        }
    }
    QGraphicsView::mousePressEvent(event);
}

void RegionMapView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    fitPicture();
}

void RegionMapView::fitPicture() {
    if (!scene_->sceneRect().isEmpty()) fitInView(scene_->sceneRect(), Qt::KeepAspectRatio);
}

}  // namespace quotiva
