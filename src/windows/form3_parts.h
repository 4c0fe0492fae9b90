#pragma once
// What the main window's source files share: constants and small helpers of the window's own.
// Not for use outside the main window.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QLabel;

namespace quotiva::form3_parts {

inline constexpr const char* kDataEntryError = "Data Entry Error";

// The accessorial drop-down's folded geometry, and the top below which it stops unfolding.
inline constexpr int kDropLeft = 120, kDropTop = 6240, kDropWidth = 1000, kDropHeight = 60;
inline constexpr int kDropStopTop = 4400;

// One tick of the drop-down's unfolding, on its twips geometry: it grows upward and wider until
// its top passes kDropStopTop, then gives back a little height. True on the last tick.
inline bool UnfoldDropDownStep(QRect& g) {
    g.setTop(g.top() - 270);  // QRect::setTop keeps the bottom: the list grows upward
    g.setWidth(g.width() + 400);
    if (g.top() >= kDropStopTop) return false;
    g.setHeight(g.height() - 100);
    return true;
}

// The places for a `size` box in an `area` with `margin` pixels free along its edges, on a grid
// of `grid` pixels from (margin, margin), where the box meets none of `taken` (as
// QRect::intersects tells): their top-left corners, row by row from the top, each row from the
// left.
std::vector<QPoint> FreePlaces(const QSize& area, const QSize& size,
                               const std::vector<QRect>& taken, int margin, int grid);

// Fonts differ between machines, so a control placed in twips grows until its whole caption
// shows: a link cut to "Bill of Lading Sys" reads as another link. Wrapped labels grow downward.
void fitCaption(QLabel* l);

}  // namespace quotiva::form3_parts
