#pragma once
// What the windows look up in the tariff tables, by name: each read returns plain values, so a
// window shows them without knowing the tables, their indexes or how they are walked. The reads
// use the shared recordsets as every other user does, and leave each on the index named below.

#include <optional>
#include <string>
#include <vector>

namespace quotiva {

struct TariffData;

// A service center's card as the finder shows it (table svcctrs).
struct ServiceCenterAddress {
    std::string name;
    std::string address;
    std::string cityStateZip;
    std::string phone;
    std::string fax;
    std::string tollFree;
};

// The card of the service center whose code is `sic` (index "bysic", codes compared without
// regard to case); nothing when svcctrs has no such code.
std::optional<ServiceCenterAddress> ServiceCenterAddressOf(TariffData& td, const std::string& sic);

// One subject of the tariff rules and the item whose page tells it (table tariff).
struct TariffSubject {
    std::string title;
    std::string item;
};

// Every subject of the tariff rules in title order (index "bytitle"), titles as stored.
std::vector<TariffSubject> TariffSubjects(TariffData& td);

// Whether the installation keeps any shipping location (table shipzips has a row): the discount
// programs are then kept by location.
bool HasShippingLocations(TariffData& td);

}  // namespace quotiva
