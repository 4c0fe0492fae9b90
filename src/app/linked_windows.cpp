#include "linked_windows.h"

#include "platform/web_page_opener.h"
#include "windows/app_context.h"
#include "windows/reference_windows.h"

namespace quotiva {

void WireLinkedWindows(AppContext& ctx, QWidget* mainWindow) {
    (void)ctx;
    (void)mainWindow;

    // Rate sheet and batch rating.

    // Reference windows, help, fuel surcharge and exchange rate.
    WireReferenceWindows(ctx, mainWindow, DefaultWebPageOpener());

    // Discount programs, FAK profiles and shipping locations.

    // Bills of lading.
}

}  // namespace quotiva
