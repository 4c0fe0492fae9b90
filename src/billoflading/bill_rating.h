#pragma once
// Rating a stored bill of lading: the bill's shipper and consignee give the lane, its stored
// lines the weights and the catalogue the class of each line (on Canadian lanes too: a bill
// carries no densities). The rating always starts from an empty quote state, so nothing of an
// earlier quote (its points, shipping-location marks, offshore destination, lines) reaches the
// bill's quote; the caller decides whose state the result replaces.

#include <string>

#include "billoflading/bill_store.h"
#include "rating/quote_grid.h"
#include "rating/quote_ui.h"
#include "tariffdata/quote_state.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

// The special discount setting does not read as a percentage from 0 to 100.
constexpr int kErrBillDiscountSetting = 21011;

// Anything but Rated rates nothing; the notice says why.
enum class BillRatingResult {
    Rated,
    NoService,        // the lane has no service
    Unresolved,       // a party's ZIP or postal code is not in the tariff data
    OffshoreOrigin,   // the shipper is in Alaska, Hawaii or Puerto Rico, which a quote refuses
    SpecialService,   // the consignee's offshore ZIP is arranged with the service center
    NeedsOceanVolume, // a Hawaii or Puerto Rico consignee: no ocean volume, or not a volume
};

struct BillRating {
    BillRatingResult result = BillRatingResult::Rated;
    std::string partyRole;  // "shipper" or "consignee", for Unresolved
    std::string partyCode;  // the code that did not resolve
    std::uint8_t transitDays = 0;
    // What the user is told when nothing is rated, as the main window tells the same shipment.
    std::string notice;
    std::string title;
};

// The code a party's ZIP field gives the point lookup: a ZIP's first five digits, or a postal
// code in capitals without blanks.
std::string BillPointCode(const std::string& zip);

// Replaces `q` by a fresh state holding bill `id`'s points (marked as shipping locations from
// their lane keys, as the main window marks them), its stored lines with their catalogue
// classes, and, when the lane has service, the rating of every weight-break column in bill mode.
// The points go through the main window's steps: a shipper in Alaska, Hawaii or Puerto Rico is
// refused; a consignee there is rated to its gateway with its offshore zone, and its transit
// days are counted to the consignee itself; a Hawaii or Puerto Rico consignee takes
// `oceanVolume` (cubic feet) as the shipment's ocean volume, delivered to the door (not will
// call). With `specialDiscount` every column's discount is the setting "Bill of
// Lading"/"Discount" (empty: none). Raises DataError: 3021 for a bill, party or commodity not on
// file, kErrBillDiscountSetting for a discount setting that is not a percentage, and the
// rating's own errors (a shipment of 100,000 lb or more).
BillRating RateBillState(TariffData& td, const SettingsStore& settings, BillStore& store, BillId id,
                         bool specialDiscount, QuoteState& q, const std::string& oceanVolume = {});

// The quote notice of a lane without service, as the main window words it.
std::string NoServiceText(const TariffData& td);

}  // namespace quotiva
