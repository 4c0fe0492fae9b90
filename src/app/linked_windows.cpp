#include "linked_windows.h"

#include "windows/app_context.h"

namespace quotiva {

void WireLinkedWindows(AppContext& ctx, QWidget* mainWindow) {
    (void)ctx;
    (void)mainWindow;

    // Rate sheet and batch rating.

    // Reference windows, help, fuel surcharge and exchange rate.

    // Discount programs, FAK profiles and shipping locations.

    // Bills of lading.
}

}  // namespace quotiva
