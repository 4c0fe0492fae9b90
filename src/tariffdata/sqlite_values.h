/*
 * Binds a Value to a statement parameter and reads a result column back as a Value, each picking
 * the SQLite call by the kind of value held.
 */
#pragma once
// Values into and out of SQLite statements. Internal to the table engine.

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "tariffdata/table_value.h"

namespace quotiva {

// Parameters count from 1, whereas the columns of columnValue count from 0.
inline void bindValue(sqlite3_stmt* st, int i, const Value& v) {
    if (v.isNull()) {
        sqlite3_bind_null(st, i);
    } else if (v.isText()) {
        const std::string t = v.text();
        // SQLite must take its own copy, because t is gone at the end of this branch, before the
        // statement is stepped.
        sqlite3_bind_text(st, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    } else if (v.isInteger()) {
        sqlite3_bind_int64(st, i, v.integer());
    } else {
        sqlite3_bind_double(st, i, v.number());
    }
}

inline Value columnValue(sqlite3_stmt* st, int col) {
    switch (sqlite3_column_type(st, col)) {
        case SQLITE_INTEGER:
            return Value(static_cast<std::int64_t>(sqlite3_column_int64(st, col)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(st, col));
        case SQLITE_NULL:
            return Value();
        default: {
            // Text is fetched before its byte count, since fetching may convert the value and
            // change its length.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            return Value(std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st, col))));
        }
    }
}

}  // namespace quotiva
