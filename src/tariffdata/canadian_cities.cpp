/*
 * Looks up Canadian places in two ways. City lookups go through fieldOfCity, which seeks a shared
 * recordset by name and walks the rows of that name until the province fits; the zone listing runs
 * its own queries instead and moves no recordset. Because the recordsets are shared, the index a
 * function leaves selected matters to whoever seeks next.
 */
#include "tariffdata/canadian_cities.h"

#include "common/text_rules.h"
#include "tariffdata/keyed_walk.h"
#include "tariffdata/points.h"
#include "tariffdata/table_access.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

namespace {

// The field of the first row, on index `index`, of a city in a province; none when the table
// has no such row. The index orders rows of one name in the order they were added.
std::optional<std::string> fieldOfCity(Recordset& rs, const char* index, const char* cityField,
                                       const char* provinceField, const std::string& city,
                                       const std::string& province, const char* field) {
    rs.setIndex(index);
    rs.seek(Value(city));
    if (rs.noMatch()) return std::nullopt;
    // The index keeps rows of one name together, so the walk can stop at the first other name.
    // With rows Windsor NS and Windsor ON, a request for ON passes the first row and returns the
    // second; a request for QC runs out of the name and finds none.
    for (; !rs.eof() && SameKeyNoCase(TrimBlanks(rs.field(cityField).text()), TrimBlanks(city));
         rs.moveNext())
        if (rs.field(provinceField).text() == province) return rs.field(field).text();
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CanadianCityCode(TariffData& td, const std::string& city,
                                            const std::string& province, bool ruralToo) {
    std::optional<std::string> zip = fieldOfCity(*td.recordsets->rsCanCities, "bycity", "City",
                                                 "Province", city, province, "zip");
    if (!zip && ruralToo)
        zip = fieldOfCity(*td.recordsets->rsCanRural, "bycity", "City", "Province", city, province,
                          "zip");
    // Both indexes are reset even when no city was found or can_rural was not searched, so the
    // state left behind does not depend on the outcome.
    td.recordsets->rsCanCities->setIndex("byzip");
    td.recordsets->rsCanRural->setIndex("byzip");
    return zip;
}

std::optional<std::string> BaseCityCode(TariffData& td, const std::string& city,
                                        const std::string& province) {
    // The index stays on "bycityname" here; OrderBaseCitiesByPostcode switches it back.
    return fieldOfCity(*td.recordsets->rsBasezone00, "bycityname", "City", "State", city, province,
                       "zip");
}

std::vector<std::string> BaseCityItems(TariffData& td) {
    std::vector<std::string> items;
    Recordset& rs = *td.recordsets->rsBasezone00;
    // An empty table returns before moveFirst, which needs a row to move to.
    if (rs.recordCount() == 0) return items;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        items.push_back(TrimBlanks(rs.field("City").text()) + ", " + rs.field("State").text());
    return items;
}

void OrderBaseCitiesByPostcode(TariffData& td) {
    td.recordsets->rsBasezone00->setIndex("bypostcode");
}

std::vector<std::string> CitiesInBaseZone(TariffData& td, const std::string& zone) {
    std::vector<std::string> items;
    // Only the table name is joined into the SQL text, and it comes from this fixed pair; the zone
    // is bound as a parameter. DISTINCT works within one table, so a place found in both is listed
    // twice. The zone is compared with three characters, so a longer one matches nothing.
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

std::optional<std::string> CanadianShipLocInZone(TariffData& td, const std::string& zone) {
    // IsCanadianShipLocZone leaves shipzips on the location it found.
    if (!IsCanadianShipLocZone(td, zone)) return std::nullopt;
    return td.recordsets->rsShipzips->field("zip").text();
}

}  // namespace quotiva
