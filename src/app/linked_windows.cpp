#include "linked_windows.h"

#include "windows/app_context.h"
#include "windows/batch_window.h"
#include "windows/rate_sheet_window.h"

namespace quotiva {

void WireLinkedWindows(AppContext& ctx, QWidget* mainWindow) {
    (void)ctx;
    (void)mainWindow;

    // Rate sheet and batch rating.
    ctx.windows.RateSheet = [&ctx, mainWindow] {
        frmRateSheet sheet(ctx, mainWindow);
        ctx.modal->RunModal(sheet);
    };
    ctx.windows.Batch = [&ctx, mainWindow] {
        frmPony pony(ctx, mainWindow);
        ctx.modal->RunModal(pony);
    };

    // Reference windows, help, fuel surcharge and exchange rate.

    // Discount programs, FAK profiles and shipping locations.

    // Bills of lading.
}

}  // namespace quotiva
