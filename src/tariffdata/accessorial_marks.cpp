#include "tariffdata/accessorial_marks.h"

#include <algorithm>

#include "tariffdata/query_recordset.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_transaction.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

namespace {

// Writes each mark to the row a seek by its name lands on, all of them in one transaction.
// The marks are the user's standing choice, shown in the list before every Rate: kept through
// any end of the program, they may lose their last change to a power cut, which spares the Rate
// command a disk sync (each write outside a transaction would be its own commit and sync).
void WriteMarks(Database& db, const std::string& table,
                const std::vector<const AccessorialMark*>& marks) {
    const std::string name = QuoteIdentifier(table);
    // One statement, kept prepared.
    const std::string update = "UPDATE " + name +
                               " SET apply = ?1 WHERE rowid = (SELECT rowid FROM " + name +
                               " WHERE Name = ?2 ORDER BY Name, rowid LIMIT 1)";
    Transaction t(db, Durability::ProgramEnd);
    for (const AccessorialMark* m : marks)
        db.execute(update, {Value(m->picked ? 1 : 0), Value(m->name)});
    t.commit();
}

}  // namespace

int StoreAccessorialMarks(Database& db, Recordset& rs, const std::vector<AccessorialMark>& marks) {
    rs.setIndex("byname");
    // The marks that differ from the stored ones. This connection holds the file's write lock
    // all along, so nothing can change them between this reading and the writing below; a Rate
    // that changes no mark opens no transaction at all.
    std::vector<const AccessorialMark*> changed;
    for (const auto& m : marks) {
        rs.seek(Value(m.name));
        if (rs.noMatch()) continue;  // removed from the table since the list was filled
        if ((rs.field("apply").number() == 1) != m.picked) changed.push_back(&m);
    }
    if (changed.empty()) return 0;
    WriteMarks(db, rs.name(), changed);
    return static_cast<int>(changed.size());
}

const std::vector<AccessorialRowMarks>& AccessorialRowsByName(TariffData& td) {
    return td.accessorialRows.get(*td.dbTariff, 0, [&] {
        // In the order of index byname (names compared as the column compares them, ties in
        // the order rows were added).
        QueryRecordset r = td.dbTariff->query(
            "SELECT Name, apply, \"temp on\" FROM accessorials ORDER BY Name, rowid");
        std::vector<AccessorialRowMarks> rows;
        for (; !r.eof(); r.moveNext())
            rows.push_back({r.field(0).text(), r.field(1).number(), r.field(2).number()});
        return rows;
    });
}

const std::vector<AccessorialMark>& StoredAccessorialMarks(TariffData& td) {
    return td.storedAccessorialMarks.get(*td.dbTariff, 0, [&] {
        std::vector<AccessorialMark> marks;
        for (const AccessorialRowMarks& row : AccessorialRowsByName(td))
            marks.push_back({row.name, row.apply == 1});
        return marks;
    });
}

int StoreAccessorialMarks(TariffData& td, const std::vector<AccessorialMark>& marks) {
    const std::vector<AccessorialMark>& stored = StoredAccessorialMarks(td);
    // Each mark against the row a seek by its name lands on: the first in name order, names
    // compared as the database compares them. The rows kept are the table as it stands (they
    // are read again after any other write), so they tell which marks differ.
    const auto rowOf = [](const auto& rows, const std::string& name) {
        return static_cast<std::size_t>(
            std::find_if(rows.begin(), rows.end(),
                         [&](const auto& r) { return EqualsNoCase(r.name, name); }) -
            rows.begin());
    };
    std::vector<const AccessorialMark*> differing;
    for (const AccessorialMark& m : marks) {
        const std::size_t row = rowOf(stored, m.name);
        // A name removed from the table since the list was filled is passed over.
        if (row < stored.size() && stored[row].picked != m.picked) differing.push_back(&m);
    }
    if (differing.empty()) return 0;
    Database& db = *td.dbTariff;
    const std::uint64_t before = db.changeCount(td.recordsets->rsAccessorials->name());
    WriteMarks(db, td.recordsets->rsAccessorials->name(), differing);
    // The rows kept stay kept with the marks just written: the main window lists them again at
    // once, and a quote prices by them.
    const auto written = [&](auto& rows, auto mark) {
        for (const AccessorialMark* m : differing) {
            const std::size_t row = rowOf(rows, m->name);
            if (row < rows.size()) mark(rows[row], m->picked);
        }
    };
    td.accessorialRows.carryThrough(db, before, [&](std::vector<AccessorialRowMarks>& rows) {
        written(rows, [](AccessorialRowMarks& r, bool picked) { r.apply = picked ? 1 : 0; });
    });
    td.storedAccessorialMarks.carryThrough(db, before, [&](std::vector<AccessorialMark>& rows) {
        written(rows, [](AccessorialMark& r, bool picked) { r.picked = picked; });
    });
    return static_cast<int>(differing.size());
}

}  // namespace quotiva
