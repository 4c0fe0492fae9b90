#pragma once
// The Canadian city tables as the Canadian rate sheet reads them: a city's postal code, the base
// cities, the towns a base zone covers and the shipping location in a base zone. Each read
// returns plain values and leaves the shared recordsets on the index named below.

#include <optional>
#include <string>
#include <vector>

namespace quotiva {

struct TariffData;

// The postal code ("zip") of the first row of `city` in `province` in can_cities, then, when
// `ruralToo`, in can_rural; none when neither holds it. Each table is sought on its "bycity"
// index, which orders rows of one name in the order they were added; city names compare without
// regard to case or surrounding blanks, provinces exactly. Leaves both tables on their "byzip"
// index: whoever seeks the city tables by code selects it first.
std::optional<std::string> CanadianCityCode(TariffData& td, const std::string& city,
                                            const std::string& province, bool ruralToo);

// The postal code of the base city `city` in `province` (table basezone00, compared as
// CanadianCityCode compares); none when basezone00 does not hold it. Leaves basezone00 on its
// "bycityname" index.
std::optional<std::string> BaseCityCode(TariffData& td, const std::string& city,
                                        const std::string& province);

// The list items of the base cities ("Calgary, AB"), in the order of basezone00's current index.
std::vector<std::string> BaseCityItems(TariffData& td);

// Puts basezone00 back on its "bypostcode" index.
void OrderBaseCitiesByPostcode(TariffData& td);

// The cities and towns a base zone covers: "City, PR" items of can_cities, then of can_rural,
// each table's items distinct and in order of city and province.
std::vector<std::string> CitiesInBaseZone(TariffData& td, const std::string& zone);

// The lane key of the Canadian shipping location lying in a base zone; none when no shipping
// location lies there.
std::optional<std::string> CanadianShipLocInZone(TariffData& td, const std::string& zone);

}  // namespace quotiva
