#pragma once
// Storing an edited row so that a failed store leaves nothing pending: the table layer keeps a
// failed edit's buffer for a retry, and reads the current row through it, so a store the
// transaction took back would otherwise still show (and be read by the rating) as if stored.

#include "tariffdata/table_recordset.h"

namespace quotiva {

inline void UpdateOrCancel(Recordset& rs) {
    try {
        rs.update();
    } catch (...) {
        rs.cancelUpdate();
        throw;
    }
}

}  // namespace quotiva
