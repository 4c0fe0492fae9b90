/*
 * Copies rows of the shared tariff recordsets into plain structs of strings, so a result does not
 * change when another caller moves the same recordset.
 */
#include "tariffdata/lookups.h"

#include "tariffdata/table_recordset.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

std::optional<ServiceCenterAddress> ServiceCenterAddressOf(TariffData& td, const std::string& sic) {
    Recordset& rs = *td.recordsets->rsSvcctrs;
    // The recordset is shared, so the index is set before each seek and not assumed from an
    // earlier caller.
    rs.setIndex("bysic");
    rs.seek(Value(sic));
    if (rs.noMatch()) return std::nullopt;
    return ServiceCenterAddress{rs.field("Name").text(),  rs.field("Address").text(),
                                rs.field("citystatezip").text(), rs.field("Phone").text(),
                                rs.field("FAX").text(),   rs.field("tollfree").text()};
}

std::vector<TariffSubject> TariffSubjects(TariffData& td) {
    std::vector<TariffSubject> subjects;
    Recordset& rs = *td.recordsets->rsTariff;
    rs.setIndex("bytitle");
    // Rows are not merged: two rows with the same title give two subjects.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        subjects.push_back({rs.field("Title").text(), rs.field("Item").text()});
    return subjects;
}

bool HasShippingLocations(TariffData& td) {
    return td.recordsets->rsShipzips->recordCount() > 0;
}

}  // namespace quotiva
