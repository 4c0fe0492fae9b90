#include "linked_windows.h"

#include "windows/app_context.h"
#include "windows/discounts_window.h"
#include "windows/ship_loc_window.h"

namespace quotiva {

namespace {

// What the discount-program window of the shipping locations opens: the weight-break editor, the
// FAK editor and the default program window, and the entry formats, all of the default-program
// windows.
DiscountWindowLinks DiscountProgramLinks(AppContext& ctx) {
    (void)ctx;
    DiscountWindowLinks links;
    return links;
}

}  // namespace

void WireLinkedWindows(AppContext& ctx, QWidget* mainWindow) {
    (void)ctx;
    (void)mainWindow;

    // Rate sheet and batch rating.

    // Reference windows, help, fuel surcharge and exchange rate.

    // Discount programs, FAK profiles and shipping locations.
    ctx.windows.ShippingLocations = [&ctx, mainWindow] { RunShipLocWindow(ctx, mainWindow); };
    ctx.ShowDiscountWindows = [&ctx, mainWindow](bool byShipLocation) {
        if (byShipLocation) ShowDiscountProgramsByLocation(ctx, mainWindow, DiscountProgramLinks(ctx));
    };

    // Bills of lading.
}

}  // namespace quotiva
