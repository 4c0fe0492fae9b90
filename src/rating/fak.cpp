#include "rating/fak.h"

#include <cctype>

#include "common/numeric.h"
#include "rating/discount_levels.h"
#include "tariffdata/fak_rows.h"

namespace quotiva {

namespace {

// The profile text of the current faktable row; a row without a profile maps every class to
// itself.
std::string CurrentProfile(TariffData& td) {
    return StoredFakProfile(td).value_or(kIdentityFakProfile);
}

bool ProfileInForce(TariffData& td) {
    const std::string p = CurrentProfile(td);
    return !p.empty() && p != kIdentityFakProfile;
}

// A row that is missing counts as the identity profile: only a row found can put one in force.
bool FindProfileInForce(TariffData& td, const std::string& zone, std::uint8_t direction,
                        std::uint8_t region) {
    return FindFakRecord(td, zone, direction, region) && ProfileInForce(td);
}

}  // namespace

float FakRatedClass(TariffData& td, QuoteState& q, const std::string& cls) {
    std::size_t position = 0;
    for (std::size_t i = 0; i < td.ClassList.size(); ++i)
        if (td.ClassList[i] == cls) {
            position = i;
            break;
        }

    // Two digits naming a class 00..17; anything else (a short or damaged profile) cannot name
    // one, and the class is then rated as itself.
    const std::string profile = CurrentProfile(td);
    std::string rated = cls;
    const std::size_t at = 2 * position;
    if (at + 1 < profile.size() && std::isdigit(static_cast<unsigned char>(profile[at])) &&
        std::isdigit(static_cast<unsigned char>(profile[at + 1]))) {
        const int j = (profile[at] - '0') * 10 + (profile[at + 1] - '0');
        if (j < static_cast<int>(td.ClassList.size()))
            rated = td.ClassList[static_cast<std::size_t>(j)];
    }
    q.FakApplies = rated != cls;
    return ToSingle(Val(rated));
}

void SelectFakProfile(TariffData& td, QuoteState& q) {
    q.FakApplies = false;

    std::uint8_t direction = 0;
    switch (q.Orig.Country + q.Dest.Country) {
        case 0:
            q.FakRegion = 1;
            break;
        case 1:
            q.FakRegion = 4;
            direction = q.Orig.Country == kCountryCanada ? 1 : 0;
            break;
        case 2:
            q.FakRegion = 254;
            break;
        default:
            // Unverified points have no default profile; the caller does not rate them.
            q.FakRegion = 0;
            break;
    }
    q.FakApplies = FindProfileInForce(td, "ALL", direction, q.FakRegion);

    if (q.Orig.IsShipLoc && !q.FakApplies) {
        q.FakOrigRegion = RegionForStateZip(td, q.Dest.State, q.Orig.Zip3);
        q.FakApplies = FindProfileInForce(td, q.Orig.Zip3, 0, q.FakOrigRegion);
    }
    if (q.Dest.IsShipLoc && !q.FakApplies) {
        q.FakRegion = RegionForStateZip(td, q.Orig.State, q.Dest.Zip3);
        q.FakApplies = FindProfileInForce(td, q.Dest.Zip3, 1, q.FakRegion);
    }
    if (!q.FakApplies) return;

    // The row found last is current, and its profile rates every weighted line. FakRatedClass
    // leaves FakApplies telling whether the last weighted line changed class, which is what the
    // quote shows its classes by.
    for (auto& line : q.Lines) {
        line.ActualClass = line.Class;
        if (!line.Weight.empty()) line.Class = ShortestText(FakRatedClass(td, q, line.Class));
    }
}

}  // namespace quotiva
