#pragma once
// Accessorial services (lift gate, C.O.D. and the like) priced from table accessorials, and the
// high-cost delivery surcharge stored there as the row "SF". The rows are read and marked through
// tariffdata (accessorial_rows.h), which also clears the quote window's picks.

#include <string>
#include <vector>

#include "common/carrier_info.h"
#include "rating/quote_grid.h"
#include "rating/quote_ui.h"
#include "tariffdata/accessorial_rows.h"
#include "tariffdata/quote_state.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

// The names the services are recognised by.
inline constexpr const char* kCodService = "C.O.D.";
inline constexpr const char* kSingleShipmentService = "Single shipment";
// The guaranteed service is named after the carrier (kCarrierName + " KEEPTIME! Service").
inline constexpr const char* kGuaranteedServicePrefix = kCarrierName;
inline constexpr const char* kHighCostSurchargeRow = "SF";

// Whether an accessorial row is one of the reserved "SF" rows, which are never listed for the
// user and never priced as an ordinary service.
bool IsReservedAccessorial(const std::string& name);

// Prices the accessorial row `name` for the quote being laid out when the user picked it (on the
// main window or the quote window), writing its row below `row` and adding it to QuoteTotal; a
// picked guaranteed service is only recorded (GuaranteeSelected, GuaranteeCharge) for the
// surcharge step. The row "SF" adds the high-cost delivery surcharge for destinations listed in
// HCDRS235. Returns the last row written (row when nothing was written). May ask `ui` for the
// C.O.D. amount, and refuses the single-shipment charge from 500 lb with a message.
int ApplyAccessorialCharge(TariffData& td, QuoteState& q, QuoteGrid& grid, QuoteUi& ui,
                           const std::string& name, int row);

// A service as the user's pick lists show it: its name and whether it is picked.
struct ListedAccessorial {
    std::string name;
    bool picked = false;

    bool operator==(const ListedAccessorial& o) const {
        return name == o.name && picked == o.picked;
    }
};

// The main window's list: every service by name except the reserved rows, picked where marked
// "apply" (the picks kept from quote to quote).
std::vector<ListedAccessorial> MainWindowAccessorials(TariffData& td);

// The quote window's list: every service by name except the reserved rows and, on an offshore
// quote, the guaranteed services (the guarantee is not offered off the mainland); picked where
// marked "temp on" (the picks for the quote on screen), so a second click on one takes it off.
std::vector<ListedAccessorial> QuoteWindowAccessorials(TariffData& td, bool offshore);

// Marks each listed service's quote-window pick ("temp on") as listed; a name the table does not
// hold is passed over.
void SetQuoteWindowPicks(TariffData& td, const std::vector<ListedAccessorial>& picks);

}  // namespace quotiva
