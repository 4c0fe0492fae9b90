#include "tariffdata/table_transaction.h"

#include <sqlite3.h>

#include <string>

#include "tariffdata/data_error.h"
#include "tariffdata/table_database.h"

namespace quotiva {

namespace {
std::string savepointName(int level) { return "quotiva_t" + std::to_string(level); }
}  // namespace

Transaction::Transaction(Database& db, Durability durability)
    : db_(db), level_(db.transactionDepth_ + 1) {
    if (level_ == 1) {
        // A scope inside another commits as the outermost one does.
        db_.relaxNext_ = durability == Durability::ProgramEnd;
        try {
            db_.execute("BEGIN IMMEDIATE");
        } catch (...) {
            db_.relaxNext_ = false;
            throw;
        }
        db_.relaxNext_ = false;
    } else {
        db_.execute("SAVEPOINT " + savepointName(level_));
    }
    db_.transactionDepth_ = level_;
}

Transaction::~Transaction() {
    if (!active_) return;
    try {
        rollback();
    } catch (...) {
        // A rollback that fails leaves SQLite to undo the transaction when the file is closed or
        // the next statement runs; a destructor must not throw.
    }
}

void Transaction::end(const char* outerSql, const char* savepointSql) {
    if (!active_) return;
    if (db_.transactionDepth_ != level_)
        throw DataError(kErrEngine, "transaction scopes ended out of order");
    // Ended first: a failing COMMIT still leaves this scope closed, and the destructor's
    // rollback does not run a second statement on a finished transaction.
    active_ = false;
    db_.transactionDepth_ = level_ - 1;
    if (level_ == 1) {
        db_.execute(outerSql);
    } else {
        const std::string name = savepointName(level_);
        db_.execute(std::string(savepointSql) + name);
        if (std::string(savepointSql).rfind("ROLLBACK", 0) == 0) db_.execute("RELEASE " + name);
    }
}

void Transaction::commit() {
    try {
        end("COMMIT", "RELEASE ");
    } catch (...) {
        // COMMIT can fail (a full disk, a lost lock): the transaction is still open in SQLite,
        // so undo it rather than leave the writes pending for whatever runs next.
        if (level_ == 1 && !sqlite3_get_autocommit(db_.handle())) {
            try {
                db_.execute("ROLLBACK");
            } catch (...) {
            }
        }
        throw;
    }
}

void Transaction::rollback() {
    // ROLLBACK after SQLite has already rolled back by itself (some I/O errors do) is an error
    // with nothing left to undo.
    if (level_ == 1 && sqlite3_get_autocommit(db_.handle())) {
        active_ = false;
        db_.transactionDepth_ = 0;
        db_.everythingWritten();
        return;
    }
    end("ROLLBACK", "ROLLBACK TO ");
}

}  // namespace quotiva
