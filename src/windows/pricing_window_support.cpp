/*
 * Helpers for the pricing windows: an error message, a ready-wired link label, two pictures
 * painted in code and a test on focus events. They keep no state between calls; each picture is
 * painted afresh on a transparent pixmap and returned by value. Labels are created as children of
 * the window passed in, which therefore deletes them.
 */
#include "windows/pricing_window_support.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include "tariffdata/table_access.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/twips.h"

namespace quotiva {

void ShowPricingError(AppContext& ctx, const std::exception& e) {
    // The pointer form of the cast gives null for any other exception type, which is then reported
    // as error 0 instead of throwing here.
    const auto* de = dynamic_cast<const DataError*>(&e);
    const std::string text =
        "Nothing was stored. Error " + std::to_string(de ? de->number() : 0) + ": " + e.what();
    ShowMessage(ctx, text, kMbExclamationOk, "Not stored");
}

LinkLabel* MakePricingLink(QWidget* window, const char* name, const char* text, int left,
                           int top, int width, int height) {
    auto* l = new LinkLabel(text, window);
    l->setObjectName(name);
    l->setFont(QFont("Arial", 10, QFont::Bold));
    SetTwipsGeometry(l, left, top, width, height);
    SetForeColor(l, kBlack);
    // The window is the connection's context object, so the handler cannot run once the window is
    // gone.
    QObject::connect(l, &LinkLabel::mouseMoved, window, [l, window] { HighlightLabelBlue(l, window); });
    return l;
}

QPixmap PointerPicture() {
    QPixmap pm(24, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(229, 120, 51));
    p.setPen(QColor(0, 0, 0));
    p.drawPolygon(QPolygon({QPoint(1, 5), QPoint(13, 5), QPoint(13, 1), QPoint(22, 8),
                            QPoint(13, 15), QPoint(13, 11), QPoint(1, 11)}));
    return pm;
}

QPixmap ShippingLocationPicture() {
    QPixmap pm(64, 56);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The dock: a building with two doors on the ground line.
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(QColor(200, 200, 200));
    p.drawPolygon(
        QPolygon({QPoint(4, 52), QPoint(4, 30), QPoint(22, 22), QPoint(40, 30), QPoint(40, 52)}));
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(9, 38, 10, 14);
    p.drawRect(25, 38, 10, 14);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawLine(1, 53, 63, 53);
    // The pin of the location, standing over the dock.
    QPainterPath pin;
    pin.moveTo(48, 50);
    pin.cubicTo(40, 36, 36, 30, 36, 22);
    // The arc starts at 180 degrees, the point (36, 22) where the first curve ended, and sweeps
    // clockwise over the top to (60, 22), where the last curve starts.
    pin.arcTo(36, 10, 24, 24, 180, -180);
    pin.cubicTo(60, 30, 56, 36, 48, 50);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(kOrange);
    p.drawPath(pin);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(48, 22), 4.5, 4.5);
    return pm;
}

bool LeftInsideWindow(const QEvent* event) {
    // The cast is unchecked, so callers may pass focus events only.
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace quotiva
