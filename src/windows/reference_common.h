#pragma once
// What the small reference windows (fuel surcharge, exchange rate, about, tariff rules, quick
// reference, service-center finder) build alike: captions in the installation's fonts, link
// labels, the orange rule, the decoration picture and the two window colours.

#include <QColor>
#include <QString>
#include <string>

class QFrame;
class QLabel;
class QWidget;

namespace quotiva {

class LinkLabel;

// The dark blue of the main window, behind windows whose captions are white.
inline const QColor kDarkBackground(28, 63, 136);

// A caption at twips left, top, width, height in "Arial" (the installation's metric-compatible
// face), word-wrapped.
QLabel* ReferenceLabel(QWidget* parent, const char* name, const QString& text, int l, int t, int w,
                       int h, double pointSize = 10, bool bold = false);
LinkLabel* ReferenceLink(QWidget* parent, const char* name, const QString& text, int l, int t,
                         int w, int h, double pointSize = 10, bool bold = true);
// A horizontal rule in RGB 229, 120, 51.
QFrame* OrangeRule(QWidget* parent, const char* name, int l, int t, int w);
// The installation's decoration picture "graphics/reference.png" (nothing shown when missing).
QLabel* DecorationPicture(QWidget* parent, const char* name, const std::string& installDir, int l,
                          int t, int w, int h);
// Fills the window's background with `c` and keeps its installation folder for the hand cursor.
void PrepareReferenceWindow(QWidget* window, const std::string& installDir, const QColor& c);

}  // namespace quotiva
