#include "rating/canada_rate_sheet.h"

#include "common/numeric.h"
#include "common/text_rules.h"
#include "rating/freight_classes.h"
#include "rating/rating_steps.h"
#include "tariffdata/canadian_cities.h"
#include "tariffdata/data_error.h"
#include "tariffdata/lanes.h"
#include "tariffdata/points.h"
#include "tariffdata/rate_sheet_table.h"
#include "tariffdata/table_value.h"

namespace quotiva {

namespace {

DataError missingCity(const std::string& item) {
    return DataError(kErrNoCurrentRecord,
                     "The point tables hold no city '" + TrimBlanks(item) + "'.");
}

// One end of the sheet's lane from its item: Canadian, its base zone as lane key, or the
// shipping location that lies in that zone. Returns the base zone.
std::string setEnd(TariffData& td, LanePoint& pt, const std::string& item, bool ruralToo) {
    const std::string city = ItemCity(item);
    const std::string province = ItemProvince(item);
    const std::optional<std::string> zip = CanadianCityCode(td, city, province, ruralToo);
    if (!zip) throw missingCity(item);
    const std::string zone = CdnBaseZone(td, *zip);
    if (zone.empty()) throw missingCity(item);
    pt.Country = kCountryCanada;
    pt.State = province;
    pt.CityText = TrimBlanks(item);
    const std::optional<std::string> shipLoc = CanadianShipLocInZone(td, zone);
    pt.IsShipLoc = shipLoc.has_value();
    pt.Zip3 = shipLoc.value_or(zone);
    pt.Zip = pt.Zip3 + "1A1";
    pt.Subscript = ZipSubscript(td, zone);
    if (pt.Subscript == 0)
        throw DataError(kErrNoCurrentRecord,
                        "The base zone " + zone + " of '" + TrimBlanks(item) + "' has no lane.");
    return zone;
}

}  // namespace

std::string ItemCity(const std::string& item) {
    return item.substr(0, item.find(','));
}

std::string ItemProvince(const std::string& item) {
    return RightText(TrimBlanks(item), 2);
}

bool IsSheetDensity(const std::string& shown) {
    return Val(shown) > 0;
}

void MakeCanadaRateSheet(TariffData& td, QuoteState& q, const std::string& originItem,
                         const std::vector<std::string>& destItems, const std::string& density) {
    // An empty box reads as 0, which would rate every lane at the lightest freight's class.
    if (!IsSheetDensity(density))
        throw DataError(kErrBadFormat, "The density '" + TrimBlanks(density) +
                                           "' is not a density in pounds per cubic foot above 0.");
    RateSheetWriter sheet(td);

    sheet.setOrigin(originItem, setEnd(td, q.Orig, originItem, false));
    for (const std::string& item : destItems) {
        const std::string destZone = setEnd(td, q.Dest, item, true);
        q.GridCode = LaneGridCodeNumber(td, q.Orig.Subscript, q.Dest.Subscript);
        if (q.GridCode == kNoServiceGridCode) {
            sheet.add(item, destZone, nullptr);
            continue;
        }
        // The rating steps set the lane flags before the discount levels, so the minimum
        // discounts are this lane's, not the last quote's.
        const float classPct = ToSingle(Val(DensityToClass(density, q.GridCode)));
        const ClassCellRates cells = RateClassCells(td, q, classPct);
        sheet.add(item, destZone, &cells);
    }
    sheet.commit();
    OrderBaseCitiesByPostcode(td);
}

std::vector<std::string> ListCdnCitiesInZone(TariffData& td, const std::string& item) {
    const std::optional<std::string> zip = BaseCityCode(td, ItemCity(item), ItemProvince(item));
    if (!zip) throw missingCity(item);
    return CitiesInBaseZone(td, CdnBaseZone(td, *zip));
}

}  // namespace quotiva
