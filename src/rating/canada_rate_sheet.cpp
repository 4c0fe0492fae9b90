#include "rating/canada_rate_sheet.h"

#include "common/numeric.h"
#include "rating/freight_classes.h"
#include "rating/rating_steps.h"
#include "tariffdata/data_error.h"
#include "tariffdata/lanes.h"
#include "tariffdata/points.h"
#include "tariffdata/prepared_statement.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_transaction.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_recordsets.h"
#include "tariffdata/text_pieces.h"

namespace quotiva {

namespace {

constexpr const char* kWorkTable = "canada rate sheet";

bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// The field of the first row, on index `index`, of a city in a province; none when the table
// has no such row. The index orders rows of one name in the order they were added.
std::optional<std::string> fieldOfCity(Recordset& rs, const char* index, const char* cityField,
                                       const char* provinceField, const std::string& city,
                                       const std::string& province, const char* field) {
    rs.setIndex(index);
    rs.seek(Value(city));
    if (rs.noMatch()) return std::nullopt;
    for (; !rs.eof() && sameText(TrimBlanks(rs.field(cityField).text()), TrimBlanks(city));
         rs.moveNext())
        if (rs.field(provinceField).text() == province) return rs.field(field).text();
    return std::nullopt;
}

DataError missingCity(const std::string& item) {
    return DataError(kErrNoCurrentRecord,
                     "The point tables hold no city '" + TrimBlanks(item) + "'.");
}

// One end of the sheet's lane from its item: Canadian, its base zone as lane key, or the
// shipping location that lies in that zone. Returns the base zone.
std::string setEnd(TariffData& td, LanePoint& pt, const std::string& item, bool ruralToo) {
    const std::string city = ItemCity(item);
    const std::string province = ItemProvince(item);
    std::optional<std::string> zip = fieldOfCity(*td.recordsets->rsCanCities, "bycity", "City",
                                                 "Province", city, province, "zip");
    if (!zip && ruralToo)
        zip = fieldOfCity(*td.recordsets->rsCanRural, "bycity", "City", "Province", city, province,
                          "zip");
    // Whoever seeks the city tables by code selects their ZIP index first; leave them on it.
    td.recordsets->rsCanCities->setIndex("byzip");
    td.recordsets->rsCanRural->setIndex("byzip");
    if (!zip) throw missingCity(item);
    const std::string zone = CdnBaseZone(td, *zip);
    if (zone.empty()) throw missingCity(item);
    pt.Country = kCountryCanada;
    pt.State = province;
    pt.CityText = TrimBlanks(item);
    pt.IsShipLoc = IsCanadianShipLocZone(td, zone);
    // IsCanadianShipLocZone leaves shipzips on the location it found.
    pt.Zip3 = pt.IsShipLoc ? td.recordsets->rsShipzips->field("zip").text() : zone;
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

std::vector<std::string> BaseCityItems(TariffData& td) {
    std::vector<std::string> items;
    Recordset& rs = *td.recordsets->rsBasezone00;
    if (rs.recordCount() == 0) return items;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        items.push_back(TrimBlanks(rs.field("City").text()) + ", " + rs.field("State").text());
    return items;
}

void MakeCanadaRateSheet(TariffData& td, QuoteState& q, const std::string& originItem,
                         const std::vector<std::string>& destItems, const std::string& density) {
    // An empty box reads as 0, which would rate every lane at the lightest freight's class.
    if (!IsSheetDensity(density))
        throw DataError(kErrBadFormat, "The density '" + TrimBlanks(density) +
                                           "' is not a density in pounds per cubic foot above 0.");
    Database& db = *td.dbTariff;
    OpenWorkTable(td, kWorkTable);
    Transaction t(db);
    // Rows an interrupted sheet left are never printed with this one.
    db.execute("DELETE FROM " + QuoteIdentifier(kWorkTable));
    PreparedStatement insert(
        db, "INSERT INTO " + QuoteIdentifier(kWorkTable) +
                " (\"origin city\", \"dest city\", orig, DEST, minchg, L5C, r5c, r1m, r2m, r5m, "
                "r10m, r15m, r20m, r25m, r30m) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                "?11, ?12, ?13, ?14, ?15)");

    const std::string origZone = setEnd(td, q.Orig, originItem, false);
    insert.bind(1, originItem);
    insert.bind(3, origZone);
    for (const std::string& item : destItems) {
        const std::string destZone = setEnd(td, q.Dest, item, true);
        q.GridCode = LaneGridCodeNumber(td, q.Orig.Subscript, q.Dest.Subscript);
        insert.bind(2, item);
        insert.bind(4, destZone);
        if (q.GridCode == kNoServiceGridCode) {
            for (int c = 0; c < kBreakCount; ++c) insert.bind(5 + c, Value());
            insert.run();
            continue;
        }
        // The rating steps set the lane flags before the discount levels, so the minimum
        // discounts are this lane's, not the last quote's.
        const float classPct = ToSingle(Val(DensityToClass(density, q.GridCode)));
        const std::optional<ClassCellRates> cells =
            RunRatingSteps(td, q, RatingOptions::SheetRow(classPct));
        for (int c = 0; c < kBreakCount; ++c)
            insert.bind(5 + c, (*cells)[static_cast<std::size_t>(c)]);
        insert.run();
    }
    t.commit();
    td.recordsets->rsBasezone00->setIndex("bypostcode");
}

std::vector<RateSheetRow> ReadRateSheetRows(TariffData& td) {
    std::vector<RateSheetRow> rows;
    QueryRecordset r = td.dbTariff->query(
        "SELECT \"origin city\", \"dest city\", orig, DEST, minchg, L5C, r5c, r1m, r2m, r5m, "
        "r10m, r15m, r20m, r25m, r30m FROM " + QuoteIdentifier(kWorkTable) + " ORDER BY rowid");
    for (; !r.eof(); r.moveNext()) {
        RateSheetRow row{r.field(0).text(), r.field(1).text(), r.field(2).text(),
                         r.field(3).text(), std::nullopt};
        if (!r.field(4).isNull()) {
            std::array<float, kBreakCount> v{};
            for (int c = 0; c < kBreakCount; ++c)
                v[static_cast<std::size_t>(c)] = ToSingle(r.field(4 + c).number());
            row.rates = v;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void EmptyRateSheetTable(TariffData& td) {
    td.dbTariff->execute("DELETE FROM " + QuoteIdentifier(kWorkTable));
}

std::vector<std::string> ListCdnCitiesInZone(TariffData& td, const std::string& item) {
    const std::optional<std::string> zip =
        fieldOfCity(*td.recordsets->rsBasezone00, "bycityname", "City", "State", ItemCity(item),
                    ItemProvince(item), "zip");
    if (!zip) throw missingCity(item);
    const std::string zone = CdnBaseZone(td, *zip);
    std::vector<std::string> items;
    for (const char* table : {"can_cities", "can_rural"}) {
        QueryRecordset r = td.dbTariff->query(
            std::string("SELECT DISTINCT City, Province FROM ") + QuoteIdentifier(table) +
            " WHERE substr(zip, 1, 3) IN (SELECT postcode FROM can3 "
            "WHERE substr(basezone, 1, 3) = ?1) ORDER BY 1, 2",
            {Value(zone)});
        for (; !r.eof(); r.moveNext())
            items.push_back(TrimBlanks(r.field(0).text()) + ", " + r.field(1).text());
    }
    return items;
}

}  // namespace quotiva
