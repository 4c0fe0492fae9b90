// Region colours: the fixed colour of each region; other numbers keep the last one.
#include <gtest/gtest.h>

#include "pricing/pricing_state.h"

namespace quotiva {
namespace {

TEST(RegionColors, EachRegionHasItsColourAndOtherNumbersKeepTheLast) {
    const struct {
        int region;
        RegionColor expected;
    } cases[] = {
        {1, {255, 38, 9}},   {2, {0, 150, 72}},    {7, {255, 51, 153}},
        {13, {255, 255, 0}}, {0, {255, 255, 0}},   {14, {255, 255, 0}},
        {-1, {255, 255, 0}}, {10, {0, 35, 125}},   {255, {0, 35, 125}},
    };
    PricingState st;
    for (const auto& c : cases) {
        SetRegionColor(st, c.region);
        EXPECT_EQ(st.Region, c.expected) << "region " << c.region;
    }
}

}  // namespace
}  // namespace quotiva
