#pragma once
// Offshore destinations. Shipments to Alaska, Hawaii and Puerto Rico are rated as a mainland lane
// to a gateway ZIP plus offshore charges: the destination keeps the typed ZIP aside, takes the
// gateway's ZIP in its place, records which of the three it is and looks up its zone.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/carrier_info.h"
#include "tariffdata/point_window.h"
#include "tariffdata/quote_state.h"

namespace quotiva {

struct TariffData;

inline constexpr std::string_view kAlaskaGateway = "98424";
// Puerto Rico goes through the first gateway from origins whose service center code begins with
// "N" or "L", through the second from all others.
inline constexpr std::string_view kPuertoRicoGatewayNL = "32254";
inline constexpr std::string_view kPuertoRicoGatewayOther = "07072";
// The West Coast gateways for Hawaii, in the order ties are broken.
inline constexpr std::array<std::string_view, 4> kHawaiiGateways = {"90670", "94545", "97070",
                                                                    "98168"};
// Hawaii ZIPs whose shipments the user must arrange with the service center.
inline constexpr std::array<std::string_view, 5> kSpecialServiceZips = {"96742", "96729", "96748",
                                                                        "96757", "96763"};
// A Hawaii gateway's 2,000-lb rate (cents) must be below this to be chosen on price.
constexpr std::int32_t kGatewayRateCeiling = 32000;
// The zone of an Alaska ZIP without service.
constexpr int kAlaskaNoServiceZone = 99;

// For "AK", "HI" or "PR" (any other text changes nothing): sets OffshoreName, OffshoreState and
// OffshoreZip (the destination's code as verified), puts the gateway ZIP into Dest.Zip, sets
// exactly one of DestIsAK / DestIsHI / DestIsPR and OffshoreZone from that state's zone table (0
// when the ZIP is not in it). The other destination fields are left for the caller to resolve
// with LookupPoint of the gateway. A Hawaii destination from a Hawaii origin keeps its ZIP.
void SetOffshoreDestination(TariffData& td, QuoteState& q, const std::string& state);

// The Hawaii gateway with the lowest 2,000-lb rate from the origin, the earlier of equals.
// Gateways whose lane is not served, or whose grid line cannot be read, are never chosen. When
// no served gateway is below kGatewayRateCeiling, the first served one; when none is served,
// the first gateway (its lane then reports no service when rated). GridCode, GridRate and the
// lane factors are left as the last gateway tried set them.
std::string CheapestWestGateway(TariffData& td, QuoteState& q);

// "Alaska", "Hawaii" or "Puerto Rico" for "AK", "HI" or "PR"; any other state as it is.
std::string OffshoreRegionName(const std::string& state);

// An origin in Alaska, Hawaii or Puerto Rico is refused with this notice (its title
// kOffshoreOriginTitle): outbound service from there is arranged with the carrier.
std::string OffshoreOriginNotice(const std::string& state);
inline const std::string kOffshoreOriginTitle = std::string(kCarrierNameUpper) + " Service";
// A destination the quote cannot be rated to (a Hawaii special-service ZIP, an Alaska ZIP
// without service) is refused with this notice.
inline const std::string kSpecialServiceNotice =
    std::string("Please contact your ") + kCarrierName + " Service Center about this shipment";
inline constexpr const char* kSpecialServiceTitle = "Special Service";

// How a verified destination is rated.
enum class OffshoreDestination {
    Mainland,        // not offshore: rated to itself
    Gateway,         // Alaska, Hawaii or Puerto Rico: rated to its gateway plus offshore charges
    SpecialService,  // offshore, but not a destination a quote is rated to
};

// The offshore step that follows a destination's verification, the one way the main window and
// the bill rating take it. Dest holds the destination just verified (Dest.Zip its code,
// Dest.State its state). Not in Alaska, Hawaii or Puerto Rico: the offshore fields are cleared
// (Mainland). Otherwise SetOffshoreDestination with its state, OffshoreCityText := its
// "City, ST"; a special-service or no-service ZIP marks the destination not verified
// (SpecialService); else the gateway is resolved in its place with LookupPoint through `window`
// (Gateway; a gateway the tables do not hold leaves the destination not verified).
OffshoreDestination ApplyOffshoreDestination(TariffData& td, QuoteState& q, PointWindow& window);

// Clears every offshore field of the destination.
void ClearOffshoreDestination(QuoteState& q);

// An origin in Alaska, Hawaii or Puerto Rico is refused (OffshoreOriginNotice says why): true for
// such an origin, which is then marked not verified with OffshoreName, OffshoreZip and
// OffshoreState cleared; a verified offshore destination is marked not verified too, as without
// those fields it would be rated as its mainland gateway. False for any other origin, which
// changes nothing.
bool RefuseOffshoreOrigin(TariffData& td, QuoteState& q);

// An offshore destination is rated through a gateway chosen for the origin (the cheapest West
// Coast gateway for Hawaii, by the origin's service center for Puerto Rico). With both points
// verified and the destination offshore, chooses the gateway again for the origin now verified
// and, when it changed, resolves it in the destination's place with LookupPoint through `window`.
// True when the gateway changed.
bool ResolveGatewayAgain(TariffData& td, QuoteState& q, PointWindow& window);

// A Hawaii or Puerto Rico destination: the shipment's ocean volume must be given before it is
// rated (Alaska is reached by road and air).
bool NeedsOceanVolume(TariffData& td, const QuoteState& q);
// The volume in cubic feet of a box of h, w and d inches, as the ocean dimensions window writes
// it ("40" for 48, 40 and 36); "" when a dimension is not above zero.
std::string OceanVolumeText(double h, double w, double d);

// The ZIP the transit days are counted to: the offshore destination itself, not its gateway.
std::string TransitDaysDestination(TariffData& td, const QuoteState& q);

// The ZIP's us_cities state is "AK", "PR" or "HI"; an empty or non-numeric text is no without a
// search, a ZIP not in us_cities is no.
bool IsAlaskaHawaiiPR(TariffData& td, const std::string& zip);
// The ZIP's zone in AK Zones is kAlaskaNoServiceZone.
bool IsAlaskaNoServiceZip(TariffData& td, const std::string& zip);
// One of kSpecialServiceZips (exact comparison).
bool IsSpecialServiceZip(const std::string& zip);
// One of entries 1 to 7 of MilitaryBaseZips (exact comparison).
bool IsMilitaryBaseZip(const TariffData& td, const std::string& zip);

}  // namespace quotiva
