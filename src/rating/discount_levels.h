#pragma once
// Lane flags, the discount program's levels and the lane's minimum-charge floor.

#include <cstdint>
#include <string>

#include "tariffdata/quote_state.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

// Sets the origin-state flags and the three minimum-discount flags of the lane; the company of
// the origin is read only for a Puerto Rico destination.
void SetLaneFlags(TariffData& td, QuoteState& q, const std::string& origZip3,
                  const std::string& destZip3, const std::string& origState,
                  const std::string& destState);
// Fills SavedDiscountPct, DiscountPct and LaneFloor from the matching discount program and
// raises the percentages to the minimums the lane flags call for. Raises DataError
// kErrNoDiscountRow (rating_errors.h), naming the zone, region and direction, when the program
// has no such row.
void LoadDiscountLevels(TariffData& td, QuoteState& q, const std::string& origZip3,
                        const std::string& destZip3, const std::string& origState,
                        const std::string& destState);
// The lane's floor in dollars (text); sets OrigCompany and DestCompany. Raises
// kErrNoDiscountRow when the program row that holds the floor is missing.
std::string GetLaneFloor(TariffData& td, QuoteState& q, const std::string& origState,
                         const std::string& destState);
// Leaves the discounts recordset on the first row of zone, region and direction (IBOB) and
// returns true; false, with the recordset at its end, when there is none.
bool FindDiscountRecord(TariffData& td, const std::string& zone, std::uint8_t region,
                        std::uint8_t direction);
// The region of a state in a zone's region map; 0 when there is none.
std::uint8_t RegionForStateZip(TariffData& td, const std::string& state, const std::string& zone);
// One end an "HPR" point in OR, WA or CA and the other an "HGL" or "HMD" point.
bool IsWestCoastJointLine(const QuoteState& q, const std::string& origCompany,
                          const std::string& destCompany);

}  // namespace quotiva
