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

// The eleven discount percentages, in weight-break order, of the program row FindDiscountRecord
// finds, each as stored and checked as a percentage; none when there is no such row.
std::optional<std::array<std::string, kBreakCount>> DiscountProgramPercents(TariffData& td,
                                                                            const std::string& zone,
                                                                            std::uint8_t region,
                                                                            std::uint8_t direction);

// The floor in dollars of the program row FindDiscountRecord finds, as stored and checked as an
// amount; none when there is no such row.
std::optional<std::string> DiscountProgramFloor(TariffData& td, const std::string& zone,
                                                std::uint8_t region, std::uint8_t direction);

// The region of a state in a zone's region map; 0 when there is none.
std::uint8_t RegionForStateZip(TariffData& td, const std::string& state, const std::string& zone);

}  // namespace quotiva
