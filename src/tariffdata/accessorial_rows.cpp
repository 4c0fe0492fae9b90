/*
 * Reads and writes rows of the shared accessorials recordset, whose current row is state that the
 * functions hand to one another. FindAccessorial positions it, and FoundAccessorialPrice and
 * DropFoundQuoteWindowPick then act on that row without seeking, so nothing may move the recordset
 * in between. The remaining functions move it themselves: one collects the "temp on" marks, one
 * stores them back by name, and one clears them.
 */
#include "tariffdata/accessorial_rows.h"

#include <algorithm>

#include "tariffdata/plausible_numbers.h"
#include "tariffdata/table_access.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

std::optional<AccessorialPicks> FindAccessorial(TariffData& td, const std::string& name) {
    Recordset& rs = *td.recordsets->rsAccessorials;
    // The seek matches against the current index, so another index left by an earlier caller would
    // look the name up in the wrong key.
    if (rs.index() != "byname") rs.setIndex("byname");
    rs.seek(name);
    if (rs.noMatch()) return std::nullopt;
    return AccessorialPicks{rs.field("apply").yes(), rs.field("temp on").yes()};
}

AccessorialPrice FoundAccessorialPrice(TariffData& td) {
    const Recordset& rs = *td.recordsets->rsAccessorials;
    return {CheckedField(rs, "Minimum", kMoney), CheckedField(rs, "maximum", kMoney),
            CheckedField(rs, "per cwt", kMoney)};
}

void DropFoundQuoteWindowPick(TariffData& td) {
    Recordset& rs = *td.recordsets->rsAccessorials;
    rs.edit();
    rs.setField("temp on", false);
    rs.update();
}

std::vector<AccessorialMark> QuoteWindowMarks(TariffData& td) {
    std::vector<AccessorialMark> marks;
    Recordset& rs = *td.recordsets->rsAccessorials;
    rs.setIndex("byname");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        marks.push_back({rs.field("Name").text(), rs.field("temp on").yes()});
    return marks;
}

void StoreQuoteWindowMarks(TariffData& td, const std::vector<AccessorialMark>& marks) {
    Recordset& rs = *td.recordsets->rsAccessorials;
    rs.setIndex("byname");
    for (const AccessorialMark& m : marks) {
        rs.seek(Value(m.name));
        // A mark whose row is gone is skipped before edit(), so no other row takes its value.
        if (rs.noMatch()) continue;
        rs.edit();
        rs.setField("temp on", m.picked ? 1 : 0);
        rs.update();
    }
}

void ClearQuoteWindowPicks(TariffData& td) {
    // Most quotes pick nothing in the quote window: then no row is walked.
    const auto& rows = AccessorialRowsByName(td);
    if (std::none_of(rows.begin(), rows.end(),
                     [](const AccessorialRowMarks& r) { return r.tempOn != 0; }))
        return;
    Recordset& rs = *td.recordsets->rsAccessorials;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Rows already clear are not rewritten; with one pick among 40 rows, a single update runs.
        if (!rs.field("temp on").yes()) continue;
        rs.edit();
        rs.setField("temp on", 0);
        rs.update();
    }
}

}  // namespace quotiva
