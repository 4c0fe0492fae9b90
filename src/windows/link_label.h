#pragma once
// A label that reacts like a link: it reports clicks, double clicks, presses with their button
// and modifier keys, and every mouse move over it (the hover convention needs the moves, not
// only enter and leave).

#include <QLabel>

namespace quotiva {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();
    void doubleClicked();
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    bool pressedInside_ = false;
};

}  // namespace quotiva
