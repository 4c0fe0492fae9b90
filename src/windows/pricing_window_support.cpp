#include "windows/pricing_window_support.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPolygon>

#include "tariffdata/table_access.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/twips.h"

namespace quotiva {

void ShowPricingError(AppContext& ctx, const std::exception& e) {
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

bool LeftInsideWindow(const QEvent* event) {
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace quotiva
