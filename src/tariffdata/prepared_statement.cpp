#include "tariffdata/prepared_statement.h"

#include <sqlite3.h>

#include "tariffdata/data_error.h"
#include "tariffdata/sqlite_values.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"

namespace quotiva {

PreparedStatement::PreparedStatement(Database& db, const std::string& sql) : db_(db) {
    const int rc = sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &st_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st_);
        st_ = nullptr;
        const std::string msg = sqlite3_errmsg(db.handle());
        if (msg.rfind("no such table", 0) == 0)
            throw DataError(kErrNoSuchTable, "The table in '" + sql + "' does not exist.");
        db.fail(rc, "prepare");
    }
}

PreparedStatement::~PreparedStatement() { sqlite3_finalize(st_); }

void PreparedStatement::bind(int index, const Value& v) { bindValue(st_, index, v); }

void PreparedStatement::bind(int index, const std::string& text) {
    sqlite3_bind_text(st_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void PreparedStatement::bind(int index, double number) { sqlite3_bind_double(st_, index, number); }

int PreparedStatement::run() {
    // A write must not meet a half-read walk on the same connection.
    for (auto& rs : db_.recordsets_) rs->resetWalk();
    db_.beforeWrite(false);
    const std::int64_t before = sqlite3_total_changes64(db_.handle());
    int rc;
    while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
    }
    db_.noteWrites(st_, rc, before);
    sqlite3_reset(st_);
    if (rc != SQLITE_DONE) db_.fail(rc, "run");
    return sqlite3_changes(db_.handle());
}

}  // namespace quotiva
