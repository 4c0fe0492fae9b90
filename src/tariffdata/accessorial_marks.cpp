#include "tariffdata/accessorial_marks.h"

#include <algorithm>

#include "tariffdata/table_access.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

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
    // Each write outside a transaction is its own commit and disk sync: the changed marks are
    // written in one. The marks are the user's standing choice, shown in the list before every
    // Rate: kept through any end of the program, they may lose their last change to a power
    // cut, which spares the Rate command a disk sync.
    // Each mark goes to the row a seek by its name lands on, in one statement kept prepared.
    const std::string table = QuoteIdentifier(rs.name());
    const std::string update = "UPDATE " + table +
                               " SET apply = ?1 WHERE rowid = (SELECT rowid FROM " + table +
                               " WHERE Name = ?2 ORDER BY Name, rowid LIMIT 1)";
    Transaction t(db, Durability::ProgramEnd);
    for (const AccessorialMark* m : changed)
        db.execute(update, {Value(m->picked ? 1 : 0), Value(m->name)});
    t.commit();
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
    // compared as the database compares them.
    std::vector<AccessorialMark> differing;
    for (const AccessorialMark& m : marks) {
        const auto row = std::find_if(stored.begin(), stored.end(), [&](const AccessorialMark& r) {
            return EqualsNoCase(r.name, m.name);
        });
        // A name removed from the table since the list was filled is passed over.
        if (row != stored.end() && row->picked != m.picked) differing.push_back(m);
    }
    if (differing.empty()) return 0;
    return StoreAccessorialMarks(*td.dbTariff, *td.rsAccessorials, differing);
}

}  // namespace quotiva
