#pragma once
// What the pricing windows share while the user edits discount programs and FAK profiles: the
// location, region and direction being edited, which window opened the weight-break editor, the
// FAK row the default program's FAK window edits, and the colour of the current region.
// AppContext-like: one object, owned where the program is put together, passed by reference.

#include <cstdint>
#include <string>

namespace quotiva {

// A region's colour as the region list, the map and the FAK editor show it.
struct RegionColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const RegionColor& o) const {
        return red == o.red && green == o.green && blue == o.blue;
    }
};

struct PricingState {
    // The location (three-character zone, or "ALL" for the default program) being edited.
    std::string CurShipLoc = "ALL";
    // The region (1 to 13) and the direction (1 inbound, 0 outbound) of the row being edited.
    std::uint8_t CurRegion = 1;
    std::uint8_t CurIBOB = 0;
    // Which window opened the weight-break editor: 0 the default program window, 1 the discount
    // program window of the shipping locations.
    std::uint8_t WtBrkCaller = 0;
    // The default program's FAK row that its FAK window edits: region x 10 + direction (10, 40,
    // 41).
    std::uint8_t FakProfileKey = 10;
    // Set while a reset link stores the identity profile.
    bool FakResetToActual = false;
    // The colour last chosen by SetRegionColor.
    RegionColor Region;
};

// Sets state.Region to the fixed colour of regions 1 to 13; any other number leaves it as it was.
void SetRegionColor(PricingState& state, int region);

}  // namespace quotiva
