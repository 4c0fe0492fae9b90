// The pricing headers together in one file: the shipping locations and the FAK profiles share
// the identity profile, so a window that uses both compiles. The profile itself maps every
// class to itself.
#include <gtest/gtest.h>

#include <string>

#include "pricing/fak_profiles.h"
#include "pricing/ship_locations.h"

namespace quotiva {
namespace {

TEST(IdentityFakProfile, RatesEveryClassAsItself) {
    const std::string profile = kIdentityFakProfile;
    ASSERT_EQ(profile.size(), 2u * kFakClassCount);
    for (int i = 0; i < kFakClassCount; ++i) {
        const std::string two = (i < 10 ? "0" : "") + std::to_string(i);
        EXPECT_EQ(profile.substr(2 * i, 2), two) << "class position " << i;
    }
}

}  // namespace
}  // namespace quotiva
