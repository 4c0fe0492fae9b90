#pragma once
// The offshore rate tables as the offshore charges read them: the Alaska beyond rates, the Alaska
// air rates, the Puerto Rico zone delivery charges and the Hawaii zone delivery rates. Each
// value is checked as a plausible number when read (plausible_numbers.h); a value outside its
// range raises DataError naming the table and field. A row the table does not hold is none.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quotiva {

struct TariffData;

// The cents of an Alaska beyond rate row (table AK Rates, key "z<zone>c<class>"): the minimum
// charge, then the rates per hundredweight of the five weight brackets.
std::optional<std::array<double, 6>> AlaskaBeyondRates(TariffData& td, int zone,
                                                       const std::string& classText);

// An Alaska air zone's dollars (table AK Air Rates): the minimum charge per line, then the rates
// per hundredweight below class 100, at class 100, and from above 100 to below 175.
struct AlaskaAirRates {
    double minCharge = 0;
    double below100 = 0;
    double at100 = 0;
    double below175 = 0;
};
std::optional<AlaskaAirRates> AlaskaAirRatesOfZone(TariffData& td, int zone);

// A Puerto Rico delivery zone's dollars (table PR charges) for a shipment of `weight` lb: per
// cubic foot, per hundredweight in the shipment's weight bracket (below 3,000 lb, below 6,000,
// from 6,000), and the minimum.
struct PuertoRicoZoneRates {
    double perCft = 0;
    double perCwt = 0;
    double minimum = 0;
};
std::optional<PuertoRicoZoneRates> PuertoRicoZoneRatesFor(TariffData& td, int zone,
                                                          std::int32_t weight);

// A Hawaii delivery zone's dollars (table HI Rates) for `cube` cubic feet: per cubic foot in the
// cube's bracket (below 101, 201, 301, 401, from 401), and the minimum.
struct HawaiiZoneRates {
    double perCft = 0;
    double minimum = 0;
};
std::optional<HawaiiZoneRates> HawaiiZoneRatesFor(TariffData& td, int zone, double cube);

}  // namespace quotiva
