#pragma once
// Lane flags, the discount program's levels and the lane's minimum-charge floor. The program rows
// and region maps they read are tariffdata's (discount_rows.h).

#include <cstdint>
#include <string>

#include "tariffdata/discount_rows.h"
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
// One end an "HPR" point in OR, WA or CA and the other an "HGL" or "HMD" point.
bool IsWestCoastJointLine(const QuoteState& q, const std::string& origCompany,
                          const std::string& destCompany);

}  // namespace quotiva
