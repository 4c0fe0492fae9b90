#pragma once
// Point resolution: turns what the user typed (a ZIP, a Canadian postal code, or a city name
// picked from the main window's list) into a verified LanePoint of the quote, and answers the
// point questions the rest of the program asks (base zone, lane-file subscript, shipping
// location, Canada to Canada).
//
// The procedures write the chosen end of QuoteState instead of returning the point. Not found is
// a fixed value, never an error: country kCountryNotVerified, "" for a base zone, 0 for a
// subscript. Every code reaches the database as a parameter, whatever it contains.

#include <cstdint>
#include <string>

#include "tariffdata/point_window.h"
#include "tariffdata/quote_state.h"

namespace quotiva {

struct TariffData;

// The lane points of the lane files: subscripts run from 1 to this.
constexpr int kLanePointCount = 1052;

// The caption shown over the city pick list.
inline constexpr const char* kChooseCityCaption = "Choose a city and state/province";

// Resolves a ZIP (numeric code, sought in us_cities) or a postal code (sought whole in
// can_rural, then by its first four characters in can_cities) into the origin or destination.
// Found: city text, state, lane key, subscript and country of that end are written and the
// result is true; the code field itself is left to the caller. Not found, or found without a
// base zone or lane-file subscript: city text "" and country kCountryNotVerified, the other
// fields untouched, result false.
bool LookupPoint(TariffData& td, QuoteState& q, PointWindow& window, const std::string& code,
                 bool isDest);

// The base zone (table can3) of a postal code's first three characters; "" when there is none.
std::string CdnBaseZone(TariffData& td, const std::string& code);

// The lane-file subscript (table ziplist) of a lane key; 0 when the key has none, or when the
// stored value lies outside 1 to kLanePointCount and so could not address the lane files.
std::int16_t ZipSubscript(TariffData& td, const std::string& key);

// Searches the three city tables for a city name, without regard to letter case as Unicode has
// it ("CAP-PELÉ" finds "Cap-Pelé"), and fills the main
// window's pick list with "City, ST" items: us_cities first, then can_cities, then can_rural,
// an item equal to the one before it dropped. Several items: the list is shown for a choice
// (CityPickPending stays set). One item: it is resolved at once. Returns false, with no pick
// pending, when no city has the name or the single match cannot be resolved.
bool FindCitiesByName(TariffData& td, QuoteState& q, PointWindow& window, const std::string& city,
                      bool isDest);

// Makes a picked "City, ST" item the end that CityPickForDest names: its code becomes the ZIP
// (or postal code) of the first row of that city and state or province, and the window's point
// box and caption follow. The three city recordsets are left on their "bycity" index.
// Returns false, leaving that end not verified and the window as it was, when no row of that
// city and state can be found or the row has no lane key or subscript.
bool SetPointFromCityList(TariffData& td, QuoteState& q, PointWindow& window,
                          const std::string& item);

// Whether a lane key is one of the user's shipping locations. A key that does not begin with a
// digit (a Canadian base zone) is first rewritten, in the caller's variable, to the first three
// characters of the end's code: shipping locations are keyed that way.
bool IsShipLocZip(TariffData& td, const QuoteState& q, std::string& key, bool isDest);

// Whether any Canadian shipping location lies in a base zone.
bool IsCanadianShipLocZone(TariffData& td, const std::string& zone);

// Both ends verified in Canada.
bool IsCanadaToCanada(const QuoteState& q);

}  // namespace quotiva
