#include "tariffdata/discount_rows.h"

#include "tariffdata/keyed_walk.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

namespace {

// Fields of the discount program row: the floor, then the eleven percentages in weight-break
// order from this position on.
constexpr int kFirstPctField = 4;

}  // namespace

// Both lookups take the first row a walk from the table's first row would take; they reach it
// by a seek on the zone (index "byzipandregion") or on state and zone ("bystateandzip"), so a
// quote costs the same whatever the number of shipping locations. The region is compared as
// the walk compares it (the stored number truncated), so it is not part of the seek.
bool FindDiscountRecord(TariffData& td, const std::string& zone, std::uint8_t region,
                        std::uint8_t direction) {
    Recordset& rs = *td.recordsets->rsDiscounts;
    const auto accept = [&] {
        return rs.field("zip").text() == zone && rs.field("region").integer() == region &&
               rs.field("IBOB").integer() == direction;
    };
    // For a region from 1 on, the numbers that truncate to it are [region, region + 1): in the
    // zone's rows they follow every smaller number and Null, and the first of them, if any, is
    // a row holding the region itself. So when a seek on zone and region finds rows, the walk
    // from there through that range meets first what a walk of the whole zone would; only a
    // region held as text (after every number) can lie beyond, and the whole zone is then
    // walked.
    if (region >= 1 && !zone.empty() && SameKeyNoCase(rs.index(), "byzipandregion")) {
        rs.seek({Value(zone), Value(static_cast<int>(region))});
        if (!rs.noMatch()) {
            for (; !rs.eof(); rs.moveNext()) {
                if (!SameKeyNoCase(rs.field("zip").text(), zone)) break;
                const Value r = rs.field("region");
                if (r.isNull() || r.isText() || !(r.number() < region + 1.0)) break;
                if (accept()) return true;
            }
        }
    }
    return SeekFirstAccepted(rs, "byzipandregion", {"zip"}, {zone}, accept);
}

bool ReadDiscountProgramPercents(TariffData& td, const std::string& zone, std::uint8_t region,
                                 std::uint8_t direction,
                                 std::array<std::string, kBreakCount + 1>& pct) {
    if (!FindDiscountRecord(td, zone, region, direction)) return false;
    const Recordset& rs = *td.recordsets->rsDiscounts;
    for (int c = 0; c < kBreakCount; ++c)
        pct[static_cast<std::size_t>(c)] = CheckedFieldText(rs, kFirstPctField + c, kPercent);
    return true;
}

std::optional<std::string> DiscountProgramFloor(TariffData& td, const std::string& zone,
                                                std::uint8_t region, std::uint8_t direction) {
    if (!FindDiscountRecord(td, zone, region, direction)) return std::nullopt;
    return CheckedFieldText(*td.recordsets->rsDiscounts, "Floor", kMoney);
}

std::uint8_t RegionForStateZip(TariffData& td, const std::string& state, const std::string& zone) {
    Recordset& rs = *td.recordsets->rsStates;
    if (SeekFirstAccepted(rs, "bystateandzip", {"State", "zip"}, {state, zone}, [&] {
            return rs.field("State").text() == state && rs.field("zip").text() == zone;
        }))
        return static_cast<std::uint8_t>(rs.field("region").integer());
    return 0;
}

}  // namespace quotiva
