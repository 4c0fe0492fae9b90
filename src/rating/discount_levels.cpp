/*
 * Finds the discount percentages and the minimum-charge floor of a lane and leaves them in the
 * QuoteState. SetLaneFlags has to run before LoadDiscountLevels, which reads the flags to decide
 * which minimums to apply. LoadDiscountLevels picks one program row, copies its percentages, gets
 * the floor through GetLaneFloor and only then raises the percentages. A missing program row stops
 * the rating with a DataError.
 */
#include "rating/discount_levels.h"

#include "common/numeric.h"
#include "rating/rating_errors.h"
#include "tariffdata/data_error.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/table_value.h"

namespace quotiva {

namespace {

// The key of one discount program row. The zone is a shipping location's Zip3 or "ALL" for the
// default program; direction is 0 for outbound and 1 for inbound.
struct ProgramRow {
    std::string zone;
    std::uint8_t region;
    std::uint8_t direction;
};

// The discount program row of the lane: the origin location's outbound row, else the
// destination location's inbound row, else the default program's row of the country pair.
ProgramRow LaneProgramRow(TariffData& td, const QuoteState& q, const std::string& origZip3,
                          const std::string& destZip3, const std::string& origState,
                          const std::string& destState) {
    // The origin wins when both ends are shipping locations. The region comes from the state at
    // the opposite end of the lane.
    if (q.Orig.IsShipLoc) return {origZip3, RegionForStateZip(td, destState, origZip3), 0};
    if (q.Dest.IsShipLoc) return {destZip3, RegionForStateZip(td, origState, destZip3), 1};
    switch (q.Orig.Country + q.Dest.Country) {
        case 0:
            return {"ALL", 1, 0};
        case 1:
            // The sum of the countries is 1 whichever end is Canadian, so the direction tells the
            // two apart: Canada to the US reads region 4, direction 1, and the US to Canada region
            // 4, direction 0.
            return {"ALL", 4, static_cast<std::uint8_t>(q.Orig.Country == kCountryCanada ? 1 : 0)};
        case 2:
            return {"ALL", 254, 0};
        default:
            // An end not verified has no program: region 0 names no row, so the rating is
            // refused rather than priced with another country pair's discounts.
            return {"ALL", 0, 0};
    }
}

// A lane whose program row is missing is refused: it has no discounts to be priced with.
DataError NoDiscountRow(const ProgramRow& row) {
    return DataError(kErrNoDiscountRow, "No discount program row for zone " + row.zone +
                                            ", region " + std::to_string(row.region) + ", " +
                                            (row.direction == 1 ? "inbound" : "outbound") + ".");
}

std::string RequireFloor(TariffData& td, const ProgramRow& row) {
    auto floor = DiscountProgramFloor(td, row.zone, row.region, row.direction);
    if (!floor) throw NoDiscountRow(row);
    return std::move(*floor);
}

// Raises each percentage below the minimum to the minimum's text.
void RaiseTo(QuoteState& q, int from, int to, const char* minimum) {
    // Compared as numbers, since as text "9.5" would rank above "52.0". Both column bounds are
    // inclusive.
    const double m = Val(minimum);
    for (int c = from; c <= to; ++c) {
        auto& pct = q.DiscountPct[static_cast<std::size_t>(c)];
        if (Val(pct) < m) pct = minimum;
    }
}

bool OnWestCoast(const std::string& state) {
    return state == "OR" || state == "WA" || state == "CA";
}

bool IsUsCompany(const std::string& company) {
    return company == "HMD" || company == "HGL" || company == "HPR";
}

// The carrier's floor for a lane between two regional companies.
std::string CompanyPairFloor(const CachedSettings& s, const std::string& oc, const std::string& dc,
                             const std::string& origState, const std::string& destState) {
    // Pairs within one company fail this test and go on to the tests below.
    if (IsUsCompany(oc) && IsUsCompany(dc) && oc != dc) return s.JointLineFloor;
    if ((oc == "HQN" && IsUsCompany(dc)) || (IsUsCompany(oc) && dc == "HQN"))
        return s.CanadaUSFloor;
    const bool sameState = origState == destState;
    if (oc == "HGL" && dc == "HGL") return sameState ? s.HglIntraFloor : s.HglInterFloor;
    if (oc == "HPR" && dc == "HPR") {
        // Tested before the same-state case, which a California-to-California lane would also
        // meet.
        if (origState == "CA" && destState == "CA") return s.HprCalifFloor;
        return sameState ? s.HprIntraFloor : s.HprInterFloor;
    }
    if (oc == "HMD" && dc == "HMD") return sameState ? s.HmdIntraFloor : s.HmdInterFloor;
    // Any other pair, such as "HQN" to "HQN", has no company floor and gets empty text.
    return {};
}

}  // namespace

void SetLaneFlags(TariffData& td, QuoteState& q, const std::string& origZip3,
                  const std::string& destZip3, const std::string& origState,
                  const std::string& destState) {
    q.OrigIsMN = origState == "MN";
    q.OrigIsND = origState == "ND";
    q.OrigIsNE = origState == "NE";
    q.OrigIsSD = origState == "SD";
    // The company is only asked for when it can matter: it costs a table lookup.
    q.MinDiscount52 = q.OrigIsMN || q.OrigIsND || q.OrigIsNE || q.OrigIsSD ||
                      (q.OffshoreState == "PR" && CompanyOfPoint(td, origZip3) == "HMD");
    // Cleared first, so a destination whose Zip3 is not a number does not keep the previous lane's
    // flag.
    q.MinDiscount30_65 = false;
    if (IsNumeric(destZip3)) {
        const double z = Val(destZip3);
        q.MinDiscount30_65 = z >= 600 && z <= 609;
    }
    q.MinDiscount30_40_50 = (IsEasternProvince(origState) && IsWesternProvince(destState)) ||
                            (IsEasternProvince(destState) && IsWesternProvince(origState));
}

void LoadDiscountLevels(TariffData& td, QuoteState& q, const std::string& origZip3,
                        const std::string& destZip3, const std::string& origState,
                        const std::string& destState) {
    const ProgramRow row = LaneProgramRow(td, q, origZip3, destZip3, origState, destState);
    if (!ReadDiscountProgramPercents(td, row.zone, row.region, row.direction, q.DiscountPct))
        throw NoDiscountRow(row);
    // Copied before the minimums below are applied, so SavedDiscountPct keeps the program's own
    // percentages.
    for (std::size_t c = 0; c < kBreakCount; ++c) q.SavedDiscountPct[c] = q.DiscountPct[c];

    q.LaneFloor = GetLaneFloor(td, q, origState, destState);

    // In this order; each only raises, so the highest minimum that applies wins.
    if (q.MinDiscount52) RaiseTo(q, 0, 10, "52.0");
    // For example, a program of 45 in every column from MN to Zip3 606 is first raised to 52.0
    // throughout; here columns 4 to 6 stay at 52.0, being above 30, and columns 7 to 10 rise to
    // 65.0.
    if (q.MinDiscount30_65) {
        RaiseTo(q, 4, 6, "30.0");
        RaiseTo(q, 7, 10, "65.0");
    }
    if (q.MinDiscount30_40_50) {
        RaiseTo(q, 5, 5, "30.0");
        RaiseTo(q, 6, 6, "40.0");
        RaiseTo(q, 7, 10, "50.0");
    }
}

std::string GetLaneFloor(TariffData& td, QuoteState& q, const std::string& origState,
                         const std::string& destState) {
    // Set before the early return below, so both companies belong to this lane on either path.
    q.OrigCompany = CompanyOfPoint(td, q.Orig.Zip);
    q.DestCompany = CompanyOfPoint(td, q.Dest.Zip);

    // A shipping location's own program row supplies the floor, and the company and Florida Keys
    // floors are not consulted.
    if (q.Orig.IsShipLoc || q.Dest.IsShipLoc) {
        return RequireFloor(td,
                            LaneProgramRow(td, q, q.Orig.Zip3, q.Dest.Zip3, origState, destState));
    }

    const CachedSettings& s = td.settings;
    std::string floor = CompanyPairFloor(s, q.OrigCompany, q.DestCompany, origState, destState);
    // Replaces the company floor even when that one is higher.
    if (IsFloridaKeysZip(q.Dest.Zip)) floor = s.FlaKeysFloor;

    const bool origUs = IsNumeric(q.Orig.Zip);
    const bool destUs = IsNumeric(q.Dest.Zip);
    // A lane with no numeric zip at either end skips the default program and keeps the floor found
    // so far, which may be empty.
    if (origUs || destUs) {
        const ProgramRow all{"ALL", static_cast<std::uint8_t>(origUs && destUs ? 1 : 4),
                             static_cast<std::uint8_t>(origUs ? 0 : 1)};
        std::string programFloor = RequireFloor(td, all);
        // A positive program floor overrides both earlier ones; a floor of 0 leaves them standing.
        // The row itself must exist either way, or RequireFloor raises.
        if (Val(programFloor) > 0) floor = std::move(programFloor);
    }
    return floor;
}

bool IsWestCoastJointLine(const QuoteState& q, const std::string& origCompany,
                          const std::string& destCompany) {
    const auto otherEnd = [](const std::string& company) {
        return company == "HGL" || company == "HMD";
    };
    // Returning here loses no match: with "HPR" at the destination, the test below could not
    // succeed either.
    if (OnWestCoast(q.Dest.State) && destCompany == "HPR") return otherEnd(origCompany);
    if (OnWestCoast(q.Orig.State) && origCompany == "HPR") return otherEnd(destCompany);
    return false;
}

}  // namespace quotiva
