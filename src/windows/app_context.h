#pragma once
// What the windows share while the program runs: the tariff data, the settings, the quote on
// screen and the flags that several windows read. main() owns one; every window gets a reference.

#include <functional>
#include <memory>

#include "rating/quote_grid.h"
#include "tariffdata/quote_state.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

class ModalRunner;

struct AppContext {
    TariffData td;
    std::unique_ptr<SettingsStore> settings;
    QuoteState q;
    // The quote window's rows, written by the layout.
    QuoteGrid grid;
    // A child window is open: the main window's focus-loss checks wait.
    bool ModalWindowOpen = false;
    // Shows the program's modal windows; tests put a scripted runner here. None: the real one.
    ModalRunner* Modal = nullptr;
    // The windows the quote window opens that other parts of the program own: the exchange-rate
    // window, and the discount-program windows (by shipping location when the user has any).
    // Unset: the link does nothing further.
    std::function<void()> ShowExchangeRateWindow;
    std::function<void(bool byShipLocation)> ShowDiscountWindows;
};

}  // namespace quotiva
