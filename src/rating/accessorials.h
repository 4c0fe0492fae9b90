#pragma once
// Accessorial services (lift gate, C.O.D. and the like) priced from table accessorials, and the
// high-cost delivery surcharge stored there as the row "SF".

#include <string>

#include "rating/quote_grid.h"
#include "rating/quote_ui.h"
#include "tariffdata/quote_state.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

// The names the services are recognised by.
inline constexpr const char* kCodService = "C.O.D.";
inline constexpr const char* kSingleShipmentService = "Single shipment";
inline constexpr const char* kGuaranteedServicePrefix = "Halvard";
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

}  // namespace quotiva
