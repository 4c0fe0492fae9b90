#pragma once
// The charges of an Alaska, Hawaii or Puerto Rico destination on top of the mainland lane to its
// gateway: the ocean (for Alaska, the beyond rating), the Alaska air leg, the bunker surcharge,
// the Hawaii wharfage and the zone delivery or will-call charge. Prices come from the offshore
// tables and the carrier's settings; a missing row or setting prices as 0.

#include <cstdint>
#include <string>

#include "tariffdata/quote_state.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

// The Alaska air charge of a line whose class the air service does not carry.
constexpr float kNoAirService = -10.0f;

// The ocean charge for the cube (cubic feet, as typed) and the total weight. For Alaska this is
// the beyond rating of the lines to the destination's zone, before the carrier's Alaska discount;
// it fills q.Break's columns 0 to 5 (NaturalBreak, LastBreak, rates, charges, deficits) the way
// the mainland rating does, and leaves NetCharge, RatedBreak and DiscountPct alone.
float ComputeOceanCharge(TariffData& td, const SettingsStore& settings, QuoteState& q,
                         const std::string& cube, std::int32_t weight);
// The Alaska air leg of an air-only zone (100 and above); 0 below 100, kNoAirService when a line's
// class rules air service out.
float ComputeAlaskaAirCharge(TariffData& td, const QuoteState& q, std::uint8_t zone);
// Puerto Rico: on the total weight; Alaska and Hawaii: on the ocean charge.
float ComputeBunkerSurcharge(const SettingsStore& settings, const QuoteState& q, float base);
float HawaiiWharfage(const SettingsStore& settings, const std::string& cube);
// Puerto Rico's zone delivery, or Hawaii's zone delivery or (ticked) will-call charge.
float OceanLinehaulCharge(TariffData& td, const SettingsStore& settings, const QuoteState& q,
                          const std::string& cube, std::int32_t weight);

}  // namespace quotiva
