#pragma once
// Lane flags, the discount program's levels and the lane's minimum-charge floor.

#include <cstdint>
#include <string>

#include "tariffdata/quote_state.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

void SetLaneFlags(QuoteState& q, const std::string& origZip3, const std::string& destZip3,
                  const std::string& origState, const std::string& destState);
// Fills SavedDiscountPct, DiscountPct and LaneFloor from the matching discount program. Raises
// DataError naming the zone, region and direction when the program has no such row.
void LoadDiscountLevels(TariffData& td, QuoteState& q, const std::string& origZip3,
                        const std::string& destZip3, const std::string& origState,
                        const std::string& destState);
// The lane's floor in dollars (text); sets OrigCompany and DestCompany.
std::string GetLaneFloor(TariffData& td, QuoteState& q, const std::string& origState,
                         const std::string& destState);
// Leaves the discounts recordset on the first row of zone, region and direction (IBOB);
// returns whether there is one.
bool FindDiscountRecord(TariffData& td, const std::string& zone, std::uint8_t region,
                        std::uint8_t direction);
// The region of a state in a zone's region map; 0 when there is none.
std::uint8_t RegionForStateZip(TariffData& td, const std::string& state, const std::string& zone);
// One end an "HPR" point in OR, WA or CA and the other an "HGL" or "HMD" point.
bool IsWestCoastJointLine(const QuoteState& q, const std::string& origCompany,
                          const std::string& destCompany);

}  // namespace quotiva
