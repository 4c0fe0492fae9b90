#include "linked_windows.h"

#include "windows/app_context.h"
#include "windows/bill_window.h"

namespace quotiva {

void WireLinkedWindows(AppContext& ctx, QWidget* mainWindow) {
    (void)ctx;
    (void)mainWindow;

    // Rate sheet and batch rating.

    // Reference windows, help, fuel surcharge and exchange rate.

    // Discount programs, FAK profiles and shipping locations.

    // Bills of lading.
    ctx.windows.BillOfLading = [&ctx, mainWindow] {
        frmBL editor(ctx, mainWindow);
        ctx.modal->RunModal(editor);
    };
}

}  // namespace quotiva
