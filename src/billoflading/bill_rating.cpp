#include "billoflading/bill_rating.h"

#include <cctype>
#include <cmath>

#include "billoflading/party_zip.h"
#include "common/carrier_info.h"
#include "common/numeric.h"
#include "rating/rating_steps.h"
#include "rating/shipment_checks.h"
#include "tariffdata/offshore.h"
#include "tariffdata/lanes.h"
#include "tariffdata/point_window.h"
#include "tariffdata/points.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/settings_keys.h"
#include "tariffdata/data_error.h"

namespace quotiva {

std::string BillPointCode(const std::string& zip) {
    // Read as the address book reads it ("T2P 1J9" as "T2P1J9", "48170-1234" as "48170").
    std::string code = PartyLookupCode(zip);
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A stored ZIP of any other length is rated by its first five digits.
    if (!code.empty() && std::isdigit(static_cast<unsigned char>(code[0])))
        return code.substr(0, 5);
    return code;
}

std::string NoServiceText(const TariffData& td) {
    return "As of " + td.EffectiveDate + " " + kCarrierNameUpper + " " +
           "does not service this lane.  Please contact your Service Center";
}

namespace {

StoredParty loadParty(BillStore& store, PartyId id) {
    StoredParty p;
    if (!store.LoadParty(id, p)) throw DataError(3021, "A party of the bill is not on file.");
    return p;
}

// The special discount as the columns take it: empty is no discount; anything else must read
// as a percentage.
std::string specialDiscount(const SettingsStore& settings) {
    const std::string d = settings.Get(settings::kBLDiscountRating);
    if (TrimBlanks(d).empty()) return d;
    const double v = Val(d);
    if (!std::isfinite(v) || v < 0 || v > 100)
        throw DataError(kErrBillDiscountSetting,
                        "The setting \"Discount\" of section \"Bill of Lading\" holds \"" + d +
                            "\", which is not a percentage from 0 to 100.");
    return d;
}

}  // namespace

BillRating RateBillState(TariffData& td, const SettingsStore& settings, BillStore& store, BillId id,
                         bool useSpecialDiscount, QuoteState& q, const std::string& oceanVolume) {
    q = QuoteState{};
    BillRating out;
    StoredBill bill;
    if (!store.LoadBill(id, bill)) throw DataError(3021, "The bill is not on file.");
    const StoredParty shipper = loadParty(store, bill.shipperId);
    const StoredParty consignee = loadParty(store, bill.consigneeId);
    auto refuse = [&out](BillRatingResult why, const std::string& notice,
                         const std::string& title) {
        out.result = why;
        out.notice = notice;
        out.title = title;
        return out;
    };

    NoPointWindow noWindow;
    const std::pair<const StoredParty*, bool> ends[] = {{&shipper, false}, {&consignee, true}};
    for (const auto& [party, isDest] : ends) {
        const std::string code = BillPointCode(party->zip);
        q.point(isDest).Zip = code;
        if (code.empty() || !LookupPoint(td, q, noWindow, code, isDest)) {
            out.partyRole = isDest ? "consignee" : "shipper";
            out.partyCode = TrimBlanks(party->zip);
            return refuse(BillRatingResult::Unresolved,
                          "The " + out.partyRole + "'s ZIP or postal code \"" + out.partyCode +
                              "\" was not found.  Please correct the party in the B/L Parties "
                              "window.",
                          "Data entry error");
        }
        // The main window's steps for each point as it is verified.
        if (!isDest && IsAlaskaHawaiiPR(td, q.Orig.Zip))
            return refuse(BillRatingResult::OffshoreOrigin, OffshoreOriginNotice(q.Orig.State),
                          kOffshoreOriginTitle);
    }
    if (ApplyOffshoreDestination(td, q, noWindow) == OffshoreDestination::SpecialService)
        return refuse(BillRatingResult::SpecialService, kSpecialServiceNotice,
                      kSpecialServiceTitle);
    // Marked from their lane keys, as the main window marks the points it verifies (an offshore
    // consignee by its gateway's).
    q.Orig.IsShipLoc = IsShipLocZip(td, q, q.Orig.Zip3, false);
    q.Dest.IsShipLoc = IsShipLocZip(td, q, q.Dest.Zip3, true);

    // A gateway the tables do not hold leaves the consignee without a lane.
    q.GridCode = q.Dest.Country == kCountryNotVerified
                     ? kNoServiceGridCode
                     : LaneGridCodeNumber(td, q.Orig.Subscript, q.Dest.Subscript);
    if (q.GridCode == kNoServiceGridCode)
        return refuse(BillRatingResult::NoService, NoServiceText(td), "No Service");
    out.transitDays = ServiceDays(td, q.Orig.Zip, TransitDaysDestination(td, q));

    // The stored lines in their order, each at its commodity's class as the catalogue holds it.
    for (std::size_t i = 0; i < bill.lines.size() && i < q.Lines.size(); ++i) {
        StoredCommodity c;
        if (!store.LoadCommodity(bill.lines[i].commodityId, c))
            throw DataError(3021, "A commodity of the bill is not on file.");
        q.Lines[i].Weight = bill.lines[i].weight;
        q.Lines[i].ClassBox = c.cls;
        q.Lines[i].Class = ShortestText(Val(c.cls));
    }
    if (NeedsOceanVolume(td, q)) {
        if (const auto f = OceanVolumeFailure(oceanVolume))
            return refuse(BillRatingResult::NeedsOceanVolume, f->message, f->title);
        q.OceanCube = TrimBlanks(oceanVolume);
    }
    q.HawaiiWillCall = false;
    // The setting is checked before anything is rated.
    std::optional<std::string> discount;
    if (useSpecialDiscount) discount = specialDiscount(settings);
    RateShipment(td, q, RatingOptions::Bill(std::move(discount)));
    return out;
}

}  // namespace quotiva
