#include "tariffdata/table_database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "tariffdata/binary_file.h"
#include "tariffdata/data_error.h"
#include "tariffdata/sqlite_values.h"
#include "tariffdata/table_info.h"
#include "tariffdata/table_recordset.h"

namespace quotiva {

namespace {

// How many statements of query() and execute() a database keeps prepared.
constexpr std::size_t kKeptStatements = 64;
// The page cache: the whole tariff database and its bills, so that a lookup that misses the
// cache costs a page read from memory rather than a system call.
constexpr int kPageCacheKiB = 32768;

const char* kDuplicateText =
    "The changes you requested to the table were not successful because they would create "
    "duplicate values in the index, primary key, or relationship. Change the data in the field "
    "or fields that contain duplicate data, remove the index, or redefine the index to permit "
    "duplicate entries and try again.";

}  // namespace

std::string QuoteIdentifier(const std::string& name) {
    std::string q = "\"";
    for (char c : name) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

Database::Database(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {
    sqlite3_update_hook(db_, &Database::rowChanged, this);
}

Database::~Database() {
    closeAllRecordsets();
    forgetStatements();
    // The log is folded into the file, which is closed with a rollback journal as the builder
    // writes it: a run that only reads the file then never keeps a log, which would cost each of
    // its statements a look at the file's size while the log is empty.
    if (wal_) journalMode("DELETE");
    sqlite3_close_v2(db_);
}

void Database::rowChanged(void* self, int, const char* schema, const char* table,
                          long long rowid) {
    auto& d = *static_cast<Database*>(self);
    ++d.rowsSeen_;
    d.lastRowid_ = rowid;
    // Recordsets stand on tables of the main schema only.
    if (std::strcmp(schema, "main") != 0) {
        d.lastWritten_ = nullptr;
        return;
    }
    const TableInfo* found = nullptr;
    if (d.lastWritten_ && d.lastWritten_->name == table) {
        found = d.lastWritten_;
    } else {
        for (const auto& t : d.tables_)
            if (EqualsNoCase(t->name, table)) found = t.get();
    }
    d.lastWritten_ = found;
    if (!found) return;
    if (std::find(d.written_.begin(), d.written_.end(), found) == d.written_.end())
        d.written_.push_back(found);
}

namespace {

// Whether a statement's text begins with a keyword (after blanks), without regard to case.
bool beginsWith(const char* sql, const char* keyword) {
    while (*sql == ' ' || *sql == '\t' || *sql == '\n' || *sql == '\r') ++sql;
    const std::size_t n = std::strlen(keyword);
    return sqlite3_strnicmp(sql, keyword, static_cast<int>(n)) == 0;
}

}  // namespace

void Database::noteWrites(sqlite3_stmt* st, int rc, std::int64_t totalBefore) {
    const std::int64_t rows = sqlite3_total_changes64(db_) - totalBefore;
    const std::int64_t seen = rowsSeen_;
    rowsSeen_ = 0;
    const char* sql = sqlite3_sql(st);
    // What the update hook saw is all that changed, except after a statement that failed (its
    // transaction may have been undone), a rollback, rows the hook does not see (a table emptied
    // at once, a table without rowids), or a statement that writes no rows yet changes the
    // database (a table dropped). Then any table may have changed.
    // (BEGIN IMMEDIATE takes the write lock, so SQLite does not count it read-only; it and the
    // other transaction statements but ROLLBACK change no row.)
    const bool rowsOnly = beginsWith(sql, "INSERT") || beginsWith(sql, "UPDATE") ||
                          beginsWith(sql, "DELETE") || beginsWith(sql, "REPLACE") ||
                          beginsWith(sql, "BEGIN") || beginsWith(sql, "COMMIT") ||
                          beginsWith(sql, "END") || beginsWith(sql, "SAVEPOINT") ||
                          beginsWith(sql, "RELEASE");
    const bool unseen = rc != SQLITE_DONE || beginsWith(sql, "ROLLBACK") || rows > seen ||
                        (!sqlite3_stmt_readonly(st) && seen == 0 && !rowsOnly);
    // The one row a recordset's edit changed, in fields no index holds: every landing stays
    // where it was, and the recordsets take the row's new values (see keptRowChanged).
    const bool inPlace = !unseen && seen == 1 && written_.size() == 1 &&
                         editing_.table == written_.front() && editing_.rowid == lastRowid_;
    editedInPlace_ = inPlace;
    if (seen == 0 && !unseen) {
        written_.clear();
        return;
    }
    ++changes_;
    for (const TableInfo* t : written_) {
        t->writtenAt = changes_;
        if (!inPlace) t->movedAt = changes_;
    }
    written_.clear();
    if (unseen) everythingWrittenAt_ = changes_;
}

void Database::keptRowChanged(const TableInfo& table, std::int64_t rowid,
                              const std::shared_ptr<const std::vector<Value>>& row) {
    for (const auto& rs : recordsets_)
        if (rs->table_.get() == &table) rs->keptRowChanged(rowid, row);
}

void Database::pragma(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) fail(rc, "pragma");
}

std::string Database::journalMode(const char* set) {
    const std::string sql = std::string("PRAGMA journal_mode") + (set ? std::string(" = ") + set : "");
    sqlite3_stmt* st = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
            mode = text;
    }
    sqlite3_finalize(st);
    return mode;
}

std::int64_t Database::userVersion() {
    sqlite3_stmt* st = nullptr;
    std::int64_t v = 0;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

void Database::beforeWrite(bool relaxed) {
    if (!keepsPositions_ || !sqlite3_get_autocommit(db_)) return;
    if (!wal_ && !walTried_) {
        // Switched at the first write of a run rather than at the open, so that a database that
        // is only read keeps its bytes. A file that cannot take the log keeps its journal.
        walTried_ = true;
        wal_ = journalMode("WAL") == "wal";
        // While the log holds no page, every statement asks the file system for the file's
        // size; a copy of the first page, written back unchanged, puts the size in the log.
        if (wal_) pragma(("PRAGMA user_version = " + std::to_string(userVersion())).c_str());
    }
    // Only the log can leave a commit unsynced without risking the file itself.
    relaxed = relaxed && wal_;
    if (relaxed == relaxedSync_) return;
    pragma(relaxed ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL");
    relaxedSync_ = relaxed;
}

void Database::everythingWritten() {
    ++changes_;
    everythingWrittenAt_ = changes_;
}

std::uint64_t Database::changeCount(const std::string& table) const {
    for (const auto& t : tables_)
        if (EqualsNoCase(t->name, table)) return tableChangeCount(*t);
    return changes_;
}

sqlite3_stmt* Database::statement(const std::string& sql, const char* what) {
    const auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        fail(rc, what);
    }
    if (statements_.size() >= kKeptStatements) forgetStatements();
    statements_.emplace(sql, st);
    return st;
}

void Database::forgetStatements() {
    for (auto& [sql, st] : statements_) sqlite3_finalize(st);
    statements_.clear();
}

namespace {

// The file a path names, as the file system tells files apart; {0, 0} when there is none.
using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;
FileIdentity IdentityAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {0, 0};
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

bool HeldForWriting(const std::string& path) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(h);
        return false;
    }
    // No wait: a writer's lock is held for as long as it runs, and a read beside readers gets
    // its turn at once.
    const int rc = sqlite3_exec(h, "BEGIN; SELECT count(*) FROM sqlite_master; COMMIT;", nullptr,
                                nullptr, nullptr);
    sqlite3_close_v2(h);
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

std::unique_ptr<Database> Database::open(const std::string& path, PageCheck check) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
        throw DataError(kErrCannotOpen, "Could not find file '" + path + "'.");
    // A FIFO would block the opening for ever; it is there, but no database.
    if (!std::filesystem::is_regular_file(status))
        RaiseDataFileProblem(FileProblem::NotRegular, path, 0);
    const FileIdentity opened = IdentityAt(path);
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(h);
        throw DataError(kErrCannotOpen, "Could not open file '" + path + "'.");
    }
    std::unique_ptr<Database> db(new Database(h, path));
    sqlite3_extended_result_codes(h, 1);
    // One user, one process: holding the file lock spares two system calls per statement,
    // which is most of a seek's cost. The write lock is taken here and held until the file is
    // closed, so a second copy of the program is told the file is in use when it opens it,
    // not at its first write. The short wait lets a passing reader (a backup, a copy of the
    // file) finish first.
    sqlite3_busy_timeout(h, kOpenBusyTimeoutMs);
    db->execute("PRAGMA locking_mode = EXCLUSIVE");
    db->execute("PRAGMA cache_size = -" + std::to_string(kPageCacheKiB));
    db->execute("PRAGMA synchronous = FULL");
    db->execute("BEGIN EXCLUSIVE");
    db->execute("COMMIT");
    // The lock may have been waited for while another file took this one's place (an update of
    // the installation swaps its folders, holding the lock until it is done): the file held is
    // then no longer the one at the path, and what is written to it would be lost.
    if (IdentityAt(path) != opened)
        throw DataError(kErrInUse, "Could not use '" + path +
                                       "'; file already in use (it was replaced while it was "
                                       "being opened).");
    db->keepsPositions_ = true;
    db->wal_ = db->journalMode() == "wal";
    // Reading the catalogue and checking the pages tells a damaged or foreign file at once,
    // rather than at the first seek that reaches a bad page.
    if (check == PageCheck::AtOpen) db->quickCheck();
    return db;
}

void Database::quickCheck() {
    try {
        QueryRecordset check = query("PRAGMA quick_check");
        if (check.recordCount() == 0 || check.field(0).text() != "ok")
            throw DataError(kErrNotADatabase, "Unrecognized database format '" + path_ + "'.");
    } catch (const DataError& e) {
        if (e.number() == kErrInUse) throw;
        throw DataError(kErrNotADatabase, "Unrecognized database format '" + path_ + "'.");
    }
}

std::unique_ptr<Database> Database::create(const std::string& path) {
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(h);
        throw DataError(kErrCannotOpen, "Could not create file '" + path + "'.");
    }
    sqlite3_extended_result_codes(h, 1);
    return std::unique_ptr<Database>(new Database(h, path));
}

void Database::fail(int rc, const std::string& what) const {
    const int primary = rc & 0xff;
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw DataError(kErrDuplicateKey, kDuplicateText);
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        throw DataError(kErrNotADatabase, "Unrecognized database format '" + path_ + "'.");
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw DataError(kErrInUse, "Could not use '" + path_ + "'; file already in use.");
    if (primary == SQLITE_CANTOPEN)
        throw DataError(kErrCannotOpen, "Could not open file '" + path_ + "'.");
    throw DataError(kErrEngine, what + ": " + sqlite3_errmsg(db_));
}

std::shared_ptr<const TableInfo> Database::tableInfo(const std::string& table) {
    for (const auto& t : tables_)
        if (EqualsNoCase(t->name, table)) return t;

    QueryRecordset found =
        query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
              {table});
    if (found.recordCount() == 0)
        throw DataError(kErrNoSuchTable, "The Microsoft Jet database engine cannot find the input "
                                       "table or query '" + table + "'.");
    auto info = std::make_shared<TableInfo>();
    info->name = found.field(0).text();
    info->quoted = QuoteIdentifier(info->name);

    QueryRecordset cols =
        query("SELECT name, upper(type) FROM pragma_table_info(?1) ORDER BY cid", {info->name});
    for (; !cols.eof(); cols.moveNext()) {
        info->columns.push_back(cols.field(0).text());
        info->quotedColumns.push_back(QuoteIdentifier(info->columns.back()));
        // The rule by which SQLite gives a declared type text affinity (an INT type is numeric).
        const std::string type = cols.field(1).text();
        const auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
        info->textColumns.push_back(!has("INT") && (has("CHAR") || has("CLOB") || has("TEXT")));
    }
    const std::string prefix = info->name + "|";
    QueryRecordset idx =
        query("SELECT name, \"unique\", partial FROM pragma_index_list(?1)", {info->name});
    bool anyField = false;
    for (; !idx.eof(); idx.moveNext()) {
        const std::string stored = idx.field(0).text();
        if (stored.size() <= prefix.size() || !EqualsNoCase(stored.substr(0, prefix.size()), prefix))
            continue;
        TableInfo::Index ix;
        ix.name = stored.substr(prefix.size());
        ix.unique = idx.field(1).integer() != 0;
        anyField = anyField || idx.field(2).integer() != 0;
        QueryRecordset parts = query("SELECT cid, upper(coll), desc FROM pragma_index_xinfo(?1) "
                                     "WHERE key = 1 ORDER BY seqno",
                                     {stored});
        ix.caselessText = !parts.eof();
        for (; !parts.eof(); parts.moveNext()) {
            const int cid = static_cast<int>(parts.field(0).integer());
            ix.columns.push_back(cid);
            anyField = anyField || cid < 0;
            ix.caselessText = ix.caselessText && cid >= 0 &&
                              cid < static_cast<int>(info->textColumns.size()) &&
                              info->textColumns[static_cast<std::size_t>(cid)] &&
                              parts.field(1).text() == "NOCASE" && parts.field(2).integer() == 0;
        }
        info->indexes.push_back(std::move(ix));
    }
    // An index on an expression, or on part of the rows, may order or hold a row by any field.
    info->indexed.assign(info->columns.size(), anyField);
    for (const auto& ix : info->indexes)
        for (int c : ix.columns)
            if (c >= 0 && c < static_cast<int>(info->indexed.size()))
                info->indexed[static_cast<std::size_t>(c)] = true;
    // Written, for all anyone can tell, just before it became known here.
    info->writtenAt = info->movedAt = changes_;
    tables_.push_back(info);
    return info;
}

std::shared_ptr<Recordset> Database::openTable(const std::string& table) {
    std::shared_ptr<Recordset> rs(new Recordset(this, tableInfo(table)));
    recordsets_.push_back(rs);
    return rs;
}

void Database::closeAllRecordsets() {
    while (!recordsets_.empty()) recordsets_.back()->close();
}

void Database::forget(Recordset* rs) {
    recordsets_.erase(std::remove_if(recordsets_.begin(), recordsets_.end(),
                                     [rs](const auto& p) { return p.get() == rs; }),
                      recordsets_.end());
}

QueryRecordset Database::query(const std::string& selectSql, const std::vector<Value>& params) {
    sqlite3_stmt* st = statement(selectSql, "query");
    if (!sqlite3_stmt_readonly(st))
        throw DataError(kErrEngine, "A SELECT recordset cannot change the database.");
    // A kept statement is left reset and without parameters, as a fresh one would be.
    struct Done {
        sqlite3_stmt* st;
        ~Done() {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    } done{st};
    for (std::size_t i = 0; i < params.size(); ++i) bindValue(st, static_cast<int>(i + 1), params[i]);
    QueryRecordset q;
    const int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c) q.names_.push_back(sqlite3_column_name(st, c));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c) row.push_back(columnValue(st, c));
        q.rows_.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) fail(rc, "query");
    return q;
}

int Database::execute(const std::string& sql, const std::vector<Value>& params) {
    // A write must not meet a half-read walk on the same connection.
    for (auto& rs : recordsets_) rs->resetWalk();
    sqlite3_stmt* st = statement(sql, "execute");
    // A write outside a transaction is its own commit, kept through a power cut; BEGIN takes
    // the durability its transaction asked for.
    if (!sqlite3_stmt_readonly(st)) beforeWrite(beginsWith(sql.c_str(), "BEGIN") && relaxNext_);
    for (std::size_t i = 0; i < params.size(); ++i) bindValue(st, static_cast<int>(i + 1), params[i]);
    const std::int64_t before = sqlite3_total_changes64(db_);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    noteWrites(st, rc, before);
    if (rc != SQLITE_DONE) {
        // The engine's message stands until the statement is reset, which sets it again.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        fail(rc, "execute");
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return sqlite3_changes(db_);
}

}  // namespace quotiva
