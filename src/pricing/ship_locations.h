#pragma once
// Shipping locations and the default pricing rows each one gets: its `states` rows (the region of
// every state and province), and one `discounts` row and one `faktable` row per region and
// direction. The whole-action procedures at the end (add, delete, create a region) each run as
// one transaction, so a location is never left half added or half deleted.

#include <cstdint>
#include <string>
#include <vector>

namespace quotiva {

struct TariffData;

// The FAK profile that rates every class as itself.
inline constexpr const char* kIdentityFakProfile = "000102030405060708091011121314151617";
// The key of the default program in the pricing tables; never a shipping location.
inline constexpr const char* kDefaultProgramKey = "ALL";
// Regions 1 to 4 come with a location; the user adds regions up to this one.
constexpr int kMaxRegions = 13;

// The regions of the default program's rows: domestic U.S.A. and Canada-U.S.A. lanes, and
// domestic Canada.
inline constexpr int kDefaultProgramRegions[] = {1, 4, 254};

// What the stores check before they write a pricing row's keys; each raises DataError
// kErrBadFormat, and nothing is written. A region of a shipping location is 1 to kMaxRegions, a
// region of the default program one of kDefaultProgramRegions; a direction is 1 (inbound) or 0
// (outbound).
void RequireRegion(const std::string& zone, int region);
void RequireDirection(int direction);

// The floor and the discount a new pricing row of a location starts with, and the carrier's
// settings they come from ("" for a floor of "00.00" that no setting gives).
struct ShipLocDefaults {
    std::string NewLocFloor;     // "NN.NN"
    std::string NewLocDiscount;  // "NN.N", written into all eleven break fields
    std::string floorKey;        // of section "floors"
    std::string discountKey;     // of section "discounts"
};

// Picks the defaults by the location's regional company, the region and the direction (1 inbound,
// 0 outbound), from the carrier's floors and default discounts cached in td.settings.
ShipLocDefaults SetShipLocDefaults(TariffData& td, const std::string& code, int region,
                                   std::uint8_t direction);

// The highest region among the code's `states` rows; 0 when it has none.
int MaxRegionForZip(TariffData& td, const std::string& code);

// Row builders. They write inside whatever transaction the caller holds. A discount row gets the
// carrier's defaults in the stored forms ("5" is written "05.0"); a default that cannot be brought
// into its form, a region or a direction out of range raise DataError kErrBadFormat before
// anything is written.
void AddStateRowsForShipLoc(TariffData& td, const std::string& code);
void AddDiscountRecord(TariffData& td, const std::string& code, int region, std::uint8_t direction);
void AddFakRecord(TariffData& td, const std::string& code, int region, std::uint8_t direction);
// For each region 1 to MaxRegionForZip: inbound, then outbound.
void AddDiscountRowsForShipLoc(TariffData& td, const std::string& code);
void AddFakRowsForShipLoc(TariffData& td, const std::string& code);
// The region's two discount rows, then its two FAK rows (inbound before outbound).
void AddPricingRowsForRegion(TariffData& td, const std::string& code, int region);

// The shipping locations in code order, and how many there are (counted in full).
std::vector<std::string> ListShipLocations(TariffData& td);
long CountShipLocations(TariffData& td);
bool IsShipLocation(TariffData& td, const std::string& code);

// A typed code as it is stored: without surrounding blanks, letters in upper case.
std::string NormalizeShipLocCode(const std::string& typed);

enum class AddShipLocResult { Added, Blank, Reserved, Duplicate, Malformed };

// Adds a location with its 60 `states` rows and its discount and FAK rows, all in one
// transaction. `code` receives the normalised code. Blank, "ALL", an existing code and a code
// that is not three letters or digits (the form of every lane key a location is matched with:
// the first three digits of a ZIP code or characters of a postal code) are refused with nothing
// written. Any other failure rolls everything back and raises DataError.
AddShipLocResult AddShipLocation(TariffData& td, const std::string& typed, std::string& code);

// Deletes a location and every `shipzips`, `discounts`, `faktable` and `states` row of its code,
// in one transaction; rows of "ALL" and of other locations stay. Raises DataError (nothing
// deleted) on failure; refuses "ALL" with std::invalid_argument.
void DeleteShipLocation(TariffData& td, const std::string& code);

// Adds the next region of a location (one more than the highest region among its `states` rows)
// with its four pricing rows, in one transaction, and returns its number; 0 when the location
// already has kMaxRegions regions or is not a shipping location. A number that still holds rows (a region created before and
// never painted) gets them reset to the defaults rather than a second set.
int CreateRegion(TariffData& td, const std::string& code);

}  // namespace quotiva
