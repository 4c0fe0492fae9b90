/*
 * Turns raw mouse events on a label into signals, accepting each event so it does not pass on to
 * the window underneath.
 */
#include "windows/link_label.h"

#include <QMouseEvent>

namespace quotiva {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setMouseTracking(true);
}

void LinkLabel::mousePressEvent(QMouseEvent* e) {
    pressedInside_ = e->button() == Qt::LeftButton;
    emit pressed(e->button(), e->modifiers());
    e->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* e) {
    const bool click = pressedInside_ && e->button() == Qt::LeftButton &&
                       rect().contains(e->position().toPoint());
    // Cleared after each release, so the second release of a double click, which follows no
    // mousePressEvent, emits no second clicked.
    pressedInside_ = false;
    e->accept();
    if (click) emit clicked();
}

void LinkLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() == Qt::LeftButton) emit doubleClicked();
}

void LinkLabel::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    emit mouseMoved();
}

}  // namespace quotiva
