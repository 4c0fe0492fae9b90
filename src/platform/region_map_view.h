#pragma once
// The clickable map in place of a picture-map control: a picture behind one outline per shape,
// each keyed by a name, filled by key, reporting the key of a clicked shape. Shapes come as the
// lines of a shape file: the key, a comma, then each ring as "x y x y ..." in picture pixels,
// rings separated by commas.

#include <QColor>
#include <QGraphicsView>
#include <QHash>
#include <QPainterPath>
#include <QString>

class QGraphicsPathItem;
class QGraphicsRectItem;
class QGraphicsPixmapItem;
class QGraphicsTextItem;

namespace quotiva {

class RegionMapView : public QGraphicsView {
    Q_OBJECT
public:
    explicit RegionMapView(QWidget* parent = nullptr);

    // Removes every shape, the picture and any notice.
    void clearMap();
    // The picture behind the shapes, from the bytes of its file; false (and nothing shown) when
    // they are no picture.
    bool setPicture(const QByteArray& data);
    // Adds a shape from a shape-file line under `key`, replacing a shape of the same key; false
    // when the line holds no ring of three points.
    bool addShape(const QString& key, const QString& line);
    // Fills a shape; an invalid colour leaves it unfilled, the picture showing through.
    void fillShape(const QString& key, const QColor& color);
    // A line of text over the map, for a map that cannot be shown whole.
    void showNotice(const QString& text);

    int shapeCount() const { return static_cast<int>(shapes_.size()); }
    bool hasShape(const QString& key) const { return shapes_.contains(key); }
    // The shape's fill (invalid when unfilled) and outline, in picture pixels.
    QColor shapeFill(const QString& key) const;
    QPainterPath shapePath(const QString& key) const;
    QString notice() const;
    // The key of the topmost shape under a point of the picture; "" when none.
    QString keyAt(const QPointF& picturePoint) const;

signals:
    void shapeClicked(const QString& key);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitPicture();

    QGraphicsScene* scene_;
    QGraphicsPixmapItem* picture_ = nullptr;
    QGraphicsTextItem* notice_ = nullptr;
    QGraphicsRectItem* noticePanel_ = nullptr;
    QHash<QString, QGraphicsPathItem*> shapes_;
};

// The rings of a shape-file line (the text after the key's comma), each closed; an empty path
// when the line holds none of three points or more.
QPainterPath ParseShapeLine(const QString& line);

}  // namespace quotiva
