#include "tariffdata/accessorial_marks.h"

#include "tariffdata/table_access.h"

namespace quotiva {

int StoreAccessorialMarks(Database& db, Recordset& rs, const std::vector<AccessorialMark>& marks) {
    rs.setIndex("byname");
    // Each write outside a transaction is its own commit and disk sync. Here the marks are read
    // and written under one write lock; a Rate that changes no mark writes nothing (a commit
    // with nothing written touches no file), and one that changes several syncs once.
    Transaction t(db);
    int written = 0;
    for (const auto& m : marks) {
        rs.seek(Value(m.name));
        if (rs.noMatch()) continue;  // removed from the table since the list was filled
        if ((rs.field("apply").number() == 1) == m.picked) continue;
        rs.edit();
        rs.setField("apply", Value(m.picked ? 1 : 0));
        rs.update();
        ++written;
    }
    t.commit();
    return written;
}

}  // namespace quotiva
