#include "linked_windows.h"

#include "platform/desktop_openers.h"
#include "pricing/discount_formats.h"
#include "windows/app_context.h"
#include "windows/batch_window.h"
#include "windows/bill_window.h"
#include "windows/discounts_window.h"
#include "windows/fak_windows.h"
#include "windows/rate_sheet_window.h"
#include "windows/reference_windows.h"
#include "windows/ship_loc_window.h"
#include "windows/simple_discount_window.h"
#include "windows/weight_break_window.h"

namespace quotiva {

namespace {

// What the discount-program window of the shipping locations opens: the weight-break editor, the
// FAK editor and the default program window, and the entry formats, all of the default-program
// windows.
DiscountWindowLinks DiscountProgramLinks(AppContext& ctx) {
    DiscountWindowLinks links;
    links.OpenWeightBreaks = [&ctx](QWidget* owner) -> std::optional<std::string> {
        // Placed as the window places it: 1435 twips right of and 5665 below its corner.
        const WeightBreakResult r = RunWeightBreakEditor(ctx, owner, 1435, 5665);
        if (!r.saved) return std::nullopt;
        return r.boxText;
    };
    links.OpenFak = [&ctx](QWidget* owner) { RunFakWindow(ctx, owner); };
    links.OpenDefaultProgram = [&ctx](QWidget* owner) {
        return RunSimpleDiscountWindow(ctx, owner) == SimpleDiscountExit::Back;
    };
    links.FormatPct1 = [](const std::string& text) { return FormatPct1(text); };
    links.FormatPct2 = [](const std::string& text) { return FormatPct2(text); };
    return links;
}

}  // namespace

void WireLinkedWindows(AppContext& ctx, QWidget* mainWindow) {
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
    WireReferenceWindows(ctx, mainWindow, DefaultWebPageOpener());

    // Discount programs, FAK profiles and shipping locations.
    ctx.windows.ShippingLocations = [&ctx, mainWindow] { RunShipLocWindow(ctx, mainWindow); };
    ctx.ShowDiscountWindows = [&ctx, mainWindow](bool byShipLocation) {
        if (byShipLocation)
            ShowDiscountProgramsByLocation(ctx, mainWindow, DiscountProgramLinks(ctx));
        else
            RunSimpleDiscountWindow(ctx, mainWindow);
    };

    // Bills of lading.
    ctx.windows.BillOfLading = [&ctx, mainWindow] {
        frmBL editor(ctx, mainWindow);
        ctx.modal->RunModal(editor);
    };
}

}  // namespace quotiva
