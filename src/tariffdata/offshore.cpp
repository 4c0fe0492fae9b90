/*
 * Swaps an offshore destination for a mainland gateway while keeping the two apart for later
 * steps. ApplyOffshoreDestination runs on a verified destination: SetOffshoreDestination saves the
 * ZIP in OffshoreZip and puts the gateway in Dest.Zip, and LookupPoint then resolves that gateway.
 * After that, the questions about ocean volume, transit days and a changed gateway go to
 * OffshoreZip, since Dest.Zip normally names the gateway. The Hawaii and Puerto Rico gateways
 * depend on the origin, so ResolveGatewayAgain repeats the swap once both points are verified.
 */
#include "tariffdata/offshore.h"

#include <algorithm>

#include "common/carrier_info.h"
#include "common/numeric.h"
#include "common/text_rules.h"
#include "tariffdata/data_error.h"
#include "tariffdata/lanes.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/points.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

namespace {

// The ZIP's zone in an offshore zone table; 0 when the ZIP is not there (or its zone does not
// fit the byte the charges expect), so no zone of an earlier quote lingers.
std::uint8_t zoneOf(Recordset& zones, const std::string& zip) {
    zones.seek(Value(zip));
    if (zones.noMatch()) return 0;
    return static_cast<std::uint8_t>(CheckedWholeField(zones, "zone", 0, 255));
}

// Keeps the verified destination aside before its gateway takes its place.
void keepDestination(QuoteState& q, const std::string& state) {
    q.OffshoreName = OffshoreRegionName(state);
    q.OffshoreZip = q.Dest.Zip;
    q.OffshoreState = state;
}

void markOffshore(QuoteState& q, bool ak, bool hi, bool pr) {
    q.DestIsAK = ak;
    q.DestIsHI = hi;
    q.DestIsPR = pr;
}

}  // namespace

std::string OffshoreRegionName(const std::string& state) {
    if (state == "AK") return "Alaska";
    if (state == "HI") return "Hawaii";
    if (state == "PR") return "Puerto Rico";
    return state;
}

std::string OffshoreOriginNotice(const std::string& state) {
    return std::string("Contact your ") + kCarrierNameUpper +
           " representative about outbound service from " + OffshoreRegionName(state) + ".";
}

void ClearOffshoreDestination(QuoteState& q) {
    q.OffshoreName.clear();
    q.OffshoreState.clear();
    q.OffshoreZip.clear();
    q.OffshoreCityText.clear();
    q.OffshoreZone = 0;
    q.DestIsAK = q.DestIsHI = q.DestIsPR = false;
}

OffshoreDestination ApplyOffshoreDestination(TariffData& td, QuoteState& q, PointWindow& window) {
    if (!IsAlaskaHawaiiPR(td, q.Dest.Zip)) {
        ClearOffshoreDestination(q);
        return OffshoreDestination::Mainland;
    }
    SetOffshoreDestination(td, q, q.Dest.State);
    // SetOffshoreDestination replaces only the ZIP within Dest, so CityText is still the offshore
    // city here. It has to be copied before LookupPoint puts the gateway in its place.
    q.OffshoreCityText = q.Dest.CityText;
    // Both tests use OffshoreZip because Dest.Zip already holds the gateway.
    if (IsSpecialServiceZip(q.OffshoreZip) || IsAlaskaNoServiceZip(td, q.OffshoreZip)) {
        q.Dest.Country = kCountryNotVerified;
        return OffshoreDestination::SpecialService;
    }
    // A separate copy, so the argument is not a field of the same q that LookupPoint is given to
    // update.
    const std::string gateway = q.Dest.Zip;
    LookupPoint(td, q, window, gateway, true);
    return OffshoreDestination::Gateway;
}

bool RefuseOffshoreOrigin(TariffData& td, QuoteState& q) {
    if (!IsAlaskaHawaiiPR(td, q.Orig.Zip)) return false;
    // This test needs OffshoreZip, so it comes before the fields are cleared below.
    if (q.Dest.Country != kCountryNotVerified && IsAlaskaHawaiiPR(td, q.OffshoreZip))
        q.Dest.Country = kCountryNotVerified;
    q.OffshoreName.clear();
    q.OffshoreZip.clear();
    q.OffshoreState.clear();
    q.Orig.Country = kCountryNotVerified;
    return true;
}

bool ResolveGatewayAgain(TariffData& td, QuoteState& q, PointWindow& window) {
    if (q.Orig.Country == kCountryNotVerified || q.Dest.Country == kCountryNotVerified)
        return false;
    // A mainland destination has an empty OffshoreZip, which counts as not offshore, so it stops
    // here.
    if (!IsAlaskaHawaiiPR(td, q.OffshoreZip)) return false;
    const std::string before = q.Dest.Zip;
    // The offshore ZIP goes back first because SetOffshoreDestination saves whatever Dest.Zip
    // holds. Without this line a destination rated through 90670 would have 90670 recorded as its
    // OffshoreZip.
    q.Dest.Zip = q.OffshoreZip;
    SetOffshoreDestination(td, q, q.OffshoreState);
    // With the same gateway chosen again, the rest of Dest was not touched and still describes it,
    // so no new lookup is needed. Alaska has a single gateway and ends here when Dest.Zip already
    // held 98424.
    if (q.Dest.Zip == before) return false;
    const std::string gateway = q.Dest.Zip;
    LookupPoint(td, q, window, gateway, true);
    return true;
}

bool NeedsOceanVolume(TariffData& td, const QuoteState& q) {
    return IsAlaskaHawaiiPR(td, q.OffshoreZip) && q.OffshoreState != "AK";
}

std::string TransitDaysDestination(TariffData& td, const QuoteState& q) {
    return IsAlaskaHawaiiPR(td, q.OffshoreZip) ? q.OffshoreZip : q.Dest.Zip;
}

// Each branch calls keepDestination before it writes Dest.Zip, or the typed ZIP would be lost. The
// state may be a reference to q.OffshoreState itself, as in ResolveGatewayAgain; keepDestination
// then assigns that text to itself, which leaves it unchanged.
void SetOffshoreDestination(TariffData& td, QuoteState& q, const std::string& state) {
    if (state == "PR") {
        keepDestination(q, state);
        q.Dest.Zip = std::string(IsServedFromNorLCenter(td, q.Orig.Zip) ? kPuertoRicoGatewayNL
                                                                       : kPuertoRicoGatewayOther);
        if (!q.OffshoreZip.empty())
            q.OffshoreZone = zoneOf(*td.recordsets->rsPRDelvyZones, q.OffshoreZip);
        markOffshore(q, false, false, true);
    } else if (state == "HI") {
        keepDestination(q, state);
        // A shipment within Hawaii needs no West Coast gateway, so Dest.Zip stays as typed.
        if (q.Orig.State != "HI") {
            q.Dest.Zip = CheapestWestGateway(td, q);
            if (!q.OffshoreZip.empty())
                q.OffshoreZone = zoneOf(*td.recordsets->rsHIZones, q.OffshoreZip);
        }
        markOffshore(q, false, true, false);
    } else if (state == "AK") {
        keepDestination(q, state);
        q.Dest.Zip = std::string(kAlaskaGateway);
        if (!q.OffshoreZip.empty())
            q.OffshoreZone = zoneOf(*td.recordsets->rsAKZones, q.OffshoreZip);
        markOffshore(q, true, false, false);
    }
}

std::string CheapestWestGateway(TariffData& td, QuoteState& q) {
    // Starting at the ceiling and comparing with a strict "less than" does two jobs: a rate of
    // exactly 32000 is not chosen, and the earlier of equal rates wins. With rates 31000, 29500,
    // 29500 and 33000 the choice is the second gateway, 94545.
    std::int32_t best = kGatewayRateCeiling;
    std::string_view choice, firstServed;
    for (std::string_view gateway : kHawaiiGateways) {
        const std::int16_t sub = ZipSubscript(td, LeftText(gateway, 3));
        // Subscript 0 or an origin outside 1 to kLanePointCount has no lane to look up, so the
        // gateway is skipped before a grid position is computed.
        if (sub == 0 || q.Orig.Subscript < 1 || q.Orig.Subscript > kLanePointCount) continue;
        // A lane without service carries no rate to compare, and a grid file that is missing or
        // short must not stop the destination's verification: such a gateway is passed over.
        try {
            q.GridCode = LaneGridCodeNumber(td, q.Orig.Subscript, sub);
            // Tested before ReadGridLine, which expects a code that names a real grid line.
            if (q.GridCode == kNoServiceGridCode) continue;
            ReadGridLine(td, q, q.GridCode);
        } catch (const DataError&) {
            continue;
        }
        // Remembered whatever its rate, as the fallback when no served gateway is below the
        // ceiling.
        if (firstServed.empty()) firstServed = gateway;
        if (q.GridRate[4] < best) {
            best = q.GridRate[4];
            choice = gateway;
        }
    }
    if (choice.empty()) choice = firstServed.empty() ? kHawaiiGateways.front() : firstServed;
    return std::string(choice);
}

bool IsAlaskaHawaiiPR(TariffData& td, const std::string& zip) {
    // Codes with letters, such as Canadian postal codes, end here without moving the shared
    // recordset.
    if (zip.empty() || !IsNumeric(zip)) return false;
    Recordset& rs = *td.recordsets->rsUsCities;
    rs.setIndex("byzip");
    rs.seek(Value(zip));
    if (rs.noMatch()) return false;
    const std::string state = rs.field("State").text();
    return state == "AK" || state == "PR" || state == "HI";
}

bool IsAlaskaNoServiceZip(TariffData& td, const std::string& zip) {
    if (zip.empty()) return false;
    Recordset& rs = *td.recordsets->rsAKZones;
    rs.seek(Value(zip));
    // A ZIP with no row in the table is not treated as a no-service ZIP; only a stored zone of 99
    // is.
    return !rs.noMatch() && CheckedWholeField(rs, "zone", 0, 255) == kAlaskaNoServiceZone;
}

bool IsSpecialServiceZip(const std::string& zip) {
    return std::find(kSpecialServiceZips.begin(), kSpecialServiceZips.end(), zip) !=
           kSpecialServiceZips.end();
}

bool IsMilitaryBaseZip(const TariffData& td, const std::string& zip) {
    // The search covers entries 1 to 7: entry 0 is skipped and begin() + 8 is the exclusive end.
    return std::find(td.MilitaryBaseZips.begin() + 1, td.MilitaryBaseZips.begin() + 8, zip) !=
           td.MilitaryBaseZips.begin() + 8;
}

std::string OceanVolumeText(double h, double w, double d) {
    // Written as a negated "all above zero" so that a NaN dimension also gives the empty text.
    if (!(h > 0 && w > 0 && d > 0)) return {};
    const float fw = ToSingle(w / 12), fh = ToSingle(h / 12), fd = ToSingle(d / 12);
    // The product is formed in double and rounded to single once. For 48, 40 and 36 inches the
    // feet are 4, about 3.3333333 and 3; the product falls just under 40 and rounds to 40.
    const float volume = ToSingle(static_cast<double>(fw) * fh * fd);
    return ShortestText(volume);
}

}  // namespace quotiva
