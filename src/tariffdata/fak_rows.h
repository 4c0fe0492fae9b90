#pragma once
// The FAK class profiles (table faktable), as the rating reads them and the pricing windows
// position them for their edits.

#include <cstdint>
#include <optional>
#include <string>

namespace quotiva {

struct TariffData;

// Leaves the faktable recordset on the row of zone, direction (IBOB) and region, searching only
// that zone's rows, and returns true; false, with the recordset at its end, when the zone has no
// such row (the lane then rates without a profile).
bool FindFakRecord(TariffData& td, const std::string& zone, std::uint8_t direction,
                   std::uint8_t region);

// The profile text of the faktable row the recordset stands on (the one FindFakRecord found);
// none when the row holds no profile.
std::optional<std::string> StoredFakProfile(TariffData& td);

}  // namespace quotiva
