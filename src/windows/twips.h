#pragma once
// Window geometry is designed in twips (1/1440 inch); at the 96-dpi design resolution that is 15
// twips to a pixel. Each placed control keeps its twips in a property so that animations which
// step in twips (a third of a pixel is not a pixel) add up exactly.

#include <QRect>
#include <QVariant>
#include <QLineEdit>
#include <QWidget>
#include <cmath>

namespace quotiva {

constexpr int kTwipsPerPixel = 15;

inline int TwipsToPx(int twips) {
    return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel)));
}

// left, top, width, height in twips.
inline void SetTwipsGeometry(QWidget* w, int left, int top, int width, int height) {
    w->setProperty("twips", QRect(left, top, width, height));
    w->setGeometry(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

// The geometry last set in twips; for a control never placed that way, its pixels in twips.
inline QRect TwipsGeometry(const QWidget* w) {
    const QVariant v = w->property("twips");
    if (v.isValid()) return v.toRect();
    const QRect g = w->geometry();
    return QRect(g.x() * kTwipsPerPixel, g.y() * kTwipsPerPixel, g.width() * kTwipsPerPixel,
                 g.height() * kTwipsPerPixel);
}

// GotFocus of the text boxes: the text without its surrounding blanks is selected.
inline void SelectTrimmedText(QLineEdit* box) {
    const QString t = box->text();
    const QString trimmed = t.trimmed();
    box->setSelection(trimmed.isEmpty() ? 0 : static_cast<int>(t.indexOf(trimmed)),
                      static_cast<int>(trimmed.size()));
}

}  // namespace quotiva
