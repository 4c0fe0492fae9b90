#include "linked_windows.h"

#include "windows/app_context.h"
#include "windows/simple_discount_window.h"

namespace quotiva {

void WireLinkedWindows(AppContext& ctx, QWidget* mainWindow) {
    (void)ctx;
    (void)mainWindow;

    // Rate sheet and batch rating.

    // Reference windows, help, fuel surcharge and exchange rate.

    // Discount programs, FAK profiles and shipping locations.
    ctx.ShowDiscountWindows = [&ctx, mainWindow](bool byShipLocation) {
        if (byShipLocation) {
            // frmDiscounts, the discount programs by shipping location.
        } else {
            RunSimpleDiscountWindow(ctx, mainWindow);
        }
    };

    // Bills of lading.
}

}  // namespace quotiva
