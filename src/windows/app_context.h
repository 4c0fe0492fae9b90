#pragma once
// What the windows share while the program runs: the tariff data, the settings, the quote on
// screen and the flags that several windows read. main() owns one; every window gets a reference.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/message_box.h"
#include "platform/modal_runner.h"
#include "pricing/pricing_state.h"
#include "rating/quote_grid.h"
#include "tariffdata/quote_state.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"

class QWidget;

namespace quotiva {

class PrinterChooser;

struct AppContext {
    TariffData td;
    std::unique_ptr<SettingsStore> settings;
    QuoteState q;
    // The quote window's rows, written by the layout.
    QuoteGrid grid;
    // What the pricing windows share while the user edits discount programs and FAK profiles.
    PricingState pricing;
    // Service days between the points, as the transit-days picture shows them.
    std::uint8_t TransitDays = 0;

    // The main window, once it exists: the message window restores it when it is minimized.
    QWidget* MainWindow = nullptr;

    // How modal windows are run (and whether one of the main window's child windows is open:
    // modal->ChildWindowOpen()) and how the standard message box is shown; tests put scripted
    // ones here.
    ModalRunner* modal = &DefaultModalRunner();
    MessageBoxService* msgBox = &DefaultMessageBox();

    // The windows the quote window opens that other parts of the program own: the exchange-rate
    // window, and the discount-program windows (by shipping location when the user has any).
    // The main window's Canadian Exchange and Discounts links open the same. Unset: the link
    // does nothing further.
    std::function<void()> ShowExchangeRateWindow;
    std::function<void(bool byShipLocation)> ShowDiscountWindows;

    // The windows the main window's links open, each set where the program is put together
    // (src/app). Each runs its window modally and returns when it has closed. Unset: the link
    // does nothing further.
    struct LinkedWindows {
        std::function<void()> BillOfLading;        // "Bill of Lading System"
        std::function<void()> RateSheet;           // "Rate Sheets"
        std::function<void()> Batch;               // the concealed gesture
        std::function<void()> FuelSurcharge;       // "Fuel Surcharge..."
        std::function<void()> ShippingLocations;   // "Shipping Locations..."
        std::function<void()> QuickReference;      // "Quick reference..."
        std::function<void()> TariffRules;         // "Detail..."
        std::function<void()> ServiceCenterFinder; // "Your local Service Center..."
        std::function<void()> About;               // "About..."
        // The carrier's web pages by WebPageChoice (0 the home page).
        std::function<void(int webPageChoice)> WebPage;
        // The help viewer: the help file, a command (3 contents, 1 a context, 261 keyword
        // search, 4 help on help) and its data (the context number).
        std::function<void(const std::string& helpFile, int command, int data)> Help;
    } windows;
    // Where printed reports go; none: the print dialog asks. Tests print to a PDF file.
    PrinterChooser* printer = nullptr;
    // The web engine module that the browser window's page comes from (the program's is
    // DefaultWebEngineModulePath()); empty, or an engine that cannot start: the carrier's pages
    // open in the desktop's browser.
    std::string webEngineModule;
};

}  // namespace quotiva
