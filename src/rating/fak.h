#pragma once
// Choice of the FAK class profile for the lane, and rating a class through it. The profile rows
// they read are tariffdata's (fak_rows.h).

#include <cstdint>
#include <string>

#include "tariffdata/fak_rows.h"
#include "tariffdata/quote_state.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

// The FAK profile that rates every class as itself: position i holds i. A `faktable` row with
// this profile (the one every new region gets) puts no profile in force.
inline constexpr const char* kIdentityFakProfile = "000102030405060708091011121314151617";

// Chooses the lane's profile and rewrites every line's class through it; sets FakApplies,
// FakRegion, FakOrigRegion and each line's ActualClass.
void SelectFakProfile(TariffData& td, QuoteState& q);
// The class `cls` is rated as under the profile of the current faktable row; sets FakApplies.
// A profile position that does not hold two digits 00..17 rates the class as itself.
float FakRatedClass(TariffData& td, QuoteState& q, const std::string& cls);

}  // namespace quotiva
