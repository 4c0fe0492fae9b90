#pragma once
// Puts the reference windows together: which window each of the main window's reference, help,
// fuel-surcharge and exchange-rate links opens, and the exchange-rate window that the quote
// window's Canadian-funds question opens.

class QWidget;

namespace quotiva {

struct AppContext;
class HelpViewer;
class WebPageOpener;

// Sets ctx.windows.FuelSurcharge, QuickReference, TariffRules, ServiceCenterFinder, About,
// WebPage and Help, and ctx.ShowExchangeRateWindow. The carrier's pages open in the browser
// window, or through `opener` when the web engine cannot start; links of the help and rule pages
// that lead out to the web go through `opener`. The help viewer is made on first use and is
// deleted with `mainWindow`, so it closes with the program.
void WireReferenceWindows(AppContext& ctx, QWidget* mainWindow, WebPageOpener& opener);

// The help viewer of `mainWindow`, if one has been opened.
HelpViewer* FindHelpViewer(QWidget* mainWindow);

}  // namespace quotiva
