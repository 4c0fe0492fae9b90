#pragma once
// The discount programs (table discounts) and the region maps of the shipping locations (table
// states), as the rating reads them and the pricing windows position them for their edits.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tariffdata/quote_state.h"

namespace quotiva {

struct TariffData;

// Leaves the discounts recordset on the first row of zone, region and direction (IBOB) and
// returns true; false, with the recordset at its end, when there is none.
bool FindDiscountRecord(TariffData& td, const std::string& zone, std::uint8_t region,
                        std::uint8_t direction);

// Reads the eleven discount percentages, in weight-break order, of the program row
// FindDiscountRecord finds into pct[0] to pct[kBreakCount - 1] (a quote's DiscountPct), each as
// stored and checked as a percentage; false, with pct as it was, when there is no such row.
// Every rating reads them: they go straight to the quote, without a copy on the way.
bool ReadDiscountProgramPercents(TariffData& td, const std::string& zone, std::uint8_t region,
                                 std::uint8_t direction,
                                 std::array<std::string, kBreakCount + 1>& pct);

// The floor in dollars of the program row FindDiscountRecord finds, as stored and checked as an
// amount; none when there is no such row.
std::optional<std::string> DiscountProgramFloor(TariffData& td, const std::string& zone,
                                                std::uint8_t region, std::uint8_t direction);

// The region of a state in a zone's region map; 0 when there is none.
std::uint8_t RegionForStateZip(TariffData& td, const std::string& state, const std::string& zone);

}  // namespace quotiva
