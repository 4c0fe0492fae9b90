/*
 * Turns a region number into its fixed display colour and stores it in the shared PricingState,
 * where the pricing windows read it.
 */
#include "pricing/pricing_state.h"

#include <array>

namespace quotiva {

namespace {
// Regions 1 to 13, in order.
constexpr std::array<RegionColor, 13> kRegionColors = {{{255, 38, 9},
                                                         {0, 150, 72},
                                                         {199, 115, 0},
                                                         {51, 255, 255},
                                                         {51, 255, 0},
                                                         {122, 0, 173},
                                                         {255, 51, 153},
                                                         {204, 102, 255},
                                                         {0, 102, 102},
                                                         {0, 35, 125},
                                                         {51, 0, 255},
                                                         {102, 102, 0},
                                                         {255, 255, 0}}};
}  // namespace

void SetRegionColor(PricingState& state, int region) {
    // The range test has to come before the lookup, because the array's operator[] checks no
    // bounds.
    if (region < 1 || region > static_cast<int>(kRegionColors.size())) return;
    // Regions count from 1 and the array from 0: region 1 takes entry 0 (255, 38, 9) and region 13
    // takes entry 12 (255, 255, 0).
    state.Region = kRegionColors[static_cast<std::size_t>(region - 1)];
}

}  // namespace quotiva
