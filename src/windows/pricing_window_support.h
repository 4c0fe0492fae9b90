#pragma once
// What the pricing windows share: a failed store reported with its number and description, the
// look of their links, and the pointer picture beside a row being edited.

#include <QPixmap>
#include <exception>

class QEvent;
class QWidget;

namespace quotiva {

struct AppContext;
class LinkLabel;

// Reports a failure through the message window: the error's number and description.
void ShowPricingError(AppContext& ctx, const std::exception& e);

// A link label of a pricing window: bold, black, turned blue under the mouse (the window's
// mouse moves turn it black again).
LinkLabel* MakePricingLink(QWidget* window, const char* name, const char* text, int left,
                           int top, int width, int height);

// The orange arrow shown beside the row whose weight breaks are being edited.
QPixmap PointerPicture();

// The shipping-location window's picture: a loading dock with the orange pin of a location.
QPixmap ShippingLocationPicture();

// A focus change that is a move inside the window (not another window coming up over it, which
// takes the focus away without the user leaving the box).
bool LeftInsideWindow(const QEvent* event);

}  // namespace quotiva
