#include "tariffdata/table_access.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "common/numeric.h"
#include "tariffdata/binary_file.h"

namespace quotiva {

// What the layer knows of a table: its columns and its named indexes.
struct TableInfo {
    struct Index {
        std::string name;          // as the program names it ("byzip")
        std::vector<int> columns;  // table column numbers in index order
        bool unique = false;
        // Every field a text column compared without regard to case: a seek by text keys can
        // then be answered from the rows in index order (see Recordset::heldSeek).
        bool caselessText = false;
    };
    std::string name;  // as stored
    std::string quoted;
    std::vector<std::string> columns;
    std::vector<std::string> quotedColumns;
    std::vector<bool> textColumns;  // declared with text affinity
    std::vector<Index> indexes;
    // Whether each column is a field of one of the indexes (a change to it may move rows).
    std::vector<bool> indexed;
    // Database::changes_ when a row of the table was last written (see Database::rowChanged),
    // and when rows may last have moved: added, removed, their index fields changed, or written
    // in a way the recordsets were not told of row by row (see Database::noteWrites).
    mutable std::uint64_t writtenAt = 0;
    mutable std::uint64_t movedAt = 0;
};

// The statements of one index of one recordset, prepared once and reused.
struct Recordset::IndexStatements {
    std::vector<sqlite3_stmt*> seek;  // by number of keys given, 1-based
    sqlite3_stmt* first = nullptr;
    sqlite3_stmt* last = nullptr;
    sqlite3_stmt* after = nullptr;      // rows after a position (keys and rowid), in order
    sqlite3_stmt* afterNull = nullptr;  // the same when a key of the position is Null
    // The table's rows in this index's order, read at the table's change count `heldAt` (see
    // Recordset::heldSeek); `held` false when the table is too large or its keys are not all
    // text. The rows are packed one after another in `heldBytes` (see packValue), row i from
    // heldRowAt[i].
    bool heldRead = false;
    bool held = false;
    std::uint64_t heldAt = 0;
    int stableSeeks = 0;  // seeks since the table was last seen written
    std::int64_t heldCount = -1;  // the table's rows, once counted at `heldAt`
    std::string heldBytes;
    std::vector<std::uint32_t> heldRowAt;
    std::vector<std::int64_t> heldRowids;
    // For each number of leading fields, the first row (in index order) of each of their
    // values, found by the values with their letters folded to lower case (see appendHeldKey):
    // an open-addressed table of slots, each the key's hash in its high half and the row's
    // number plus one in its low half (0: an empty slot).
    std::vector<std::vector<std::uint64_t>> heldFirst;
    std::string heldOther;  // a held row's key, while a probe compares it

    // The slot of heldFirst[fields - 1] that holds `key` (the held key of that many leading
    // fields, `hash` its heldHash), or the empty slot where it would go; `columns` are the
    // index's column numbers.
    std::size_t heldProbe(std::size_t fields, const std::string& key, std::uint64_t hash,
                          const std::vector<int>& columns);

    void forgetHeld() {
        held = false;
        heldBytes.clear();
        heldBytes.shrink_to_fit();
        heldRowAt = {};
        heldRowids = {};
        heldFirst = {};
    }
};

// Names are ASCII; folding by hand keeps the locale out of every field access by name.
bool EqualsNoCase(const std::string& a, const std::string& b) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](char x, char y) { return fold(x) == fold(y); });
}

namespace {

// How many landing places a recordset keeps before it starts afresh, and how many moves of a
// walk it keeps them for.
constexpr std::size_t kKeptPositions = 128;
constexpr int kKeptWalkSteps = 64;
// How many seeks and moves go unkept after a recordset's landings were seldom asked for again.
constexpr int kSkippedAfterFewHits = 4096;
// The most rows, and bytes of values, a table may have for its seeks to be answered from its rows
// held in memory (the tariff's ZIP and city tables are, at about a megabyte each), and how many
// seeks must find the table unwritten before its rows are read: at least kSeeksBeforeHeld, so
// that a table written between a few seeks (the user's marks) is not read again after each
// write, and one for every kRowsPerHeldSeek rows, so that only a table sought often enough to
// repay reading it is read (a rate sheet's few hundred lookups do not read the ZIP tables).
constexpr int kHeldTableRows = 131072;
constexpr std::size_t kHeldTableBytes = 16u << 20;
constexpr int kSeeksBeforeHeld = 16;
constexpr std::int64_t kRowsPerHeldSeek = 16;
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

void bindValue(sqlite3_stmt* st, int i, const Value& v);

Value columnValue(sqlite3_stmt* st, int col) {
    switch (sqlite3_column_type(st, col)) {
        case SQLITE_INTEGER:
            return Value(static_cast<std::int64_t>(sqlite3_column_int64(st, col)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(st, col));
        case SQLITE_NULL:
            return Value();
        default: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            return Value(std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st, col))));
        }
    }
}

}  // namespace

std::string QuoteIdentifier(const std::string& name) {
    std::string q = "\"";
    for (char c : name) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

// --- Value -------------------------------------------------------------------------------------

std::string Value::text() const {
    if (auto s = std::get_if<std::string>(&v_)) return *s;
    if (auto i = std::get_if<std::int64_t>(&v_)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&v_)) {
        // As a double converts to text: up to 15 significant digits.
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, *d, std::chars_format::general, 15);
        return std::string(buf, r.ptr);
    }
    return "";
}

double Value::number() const {
    if (auto s = std::get_if<std::string>(&v_)) return Val(*s);
    if (auto i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&v_)) return *d;
    return 0;
}

std::int64_t Value::integer() const {
    if (auto i = std::get_if<std::int64_t>(&v_)) return *i;
    const double d = number();
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return INT64_MAX;
    if (d <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<std::int64_t>(d);
}

namespace {
void bindValue(sqlite3_stmt* st, int i, const Value& v) {
    if (v.isNull()) {
        sqlite3_bind_null(st, i);
    } else if (v.isText()) {
        const std::string t = v.text();
        sqlite3_bind_text(st, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    } else if (v.isInteger()) {
        sqlite3_bind_int64(st, i, v.integer());
    } else {
        sqlite3_bind_double(st, i, v.number());
    }
}
}  // namespace

// --- Database ----------------------------------------------------------------------------------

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

std::uint64_t Database::tableChangeCount(const TableInfo& t) const {
    return std::max(t.writtenAt, everythingWrittenAt_);
}

std::uint64_t Database::tableMoveCount(const TableInfo& t) const {
    return std::max(t.movedAt, everythingWrittenAt_);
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

// --- QueryRecordset ----------------------------------------------------------------------------

void QueryRecordset::moveNext() {
    if (eof()) throw DataError(kErrNoCurrentRecord, "No current record.");
    ++cur_;
}

void QueryRecordset::moveLast() {
    if (rows_.empty()) throw DataError(kErrNoCurrentRecord, "No current record.");
    cur_ = rows_.size() - 1;
}

Value QueryRecordset::field(int position) const {
    if (eof()) throw DataError(kErrNoCurrentRecord, "No current record.");
    if (position < 0 || position >= fieldCount())
        throw DataError(kErrNoSuchField, "Item not found in this collection.");
    return rows_[cur_][static_cast<std::size_t>(position)];
}

Value QueryRecordset::field(const std::string& name) const {
    for (int i = 0; i < fieldCount(); ++i)
        if (EqualsNoCase(names_[static_cast<std::size_t>(i)], name)) return field(i);
    throw DataError(kErrNoSuchField, "Item not found in this collection.");
}

// --- Recordset ---------------------------------------------------------------------------------

Recordset::Recordset(Database* db, std::shared_ptr<const TableInfo> table)
    : db_(db), table_(std::move(table)) {}

Recordset::~Recordset() { finalizeAll(); }

const std::string& Recordset::name() const { return table_->name; }

void Recordset::finalizeAll() {
    for (auto& [name, s] : byIndex_) {
        for (auto* st : s->seek) sqlite3_finalize(st);
        sqlite3_finalize(s->first);
        sqlite3_finalize(s->last);
        sqlite3_finalize(s->after);
        sqlite3_finalize(s->afterNull);
    }
    byIndex_.clear();
    current_ = nullptr;
    walk_ = nullptr;
    sqlite3_finalize(countStmt_);
    sqlite3_finalize(byRowidStmt_);
    sqlite3_finalize(heldCountStmt_);
    countStmt_ = byRowidStmt_ = heldCountStmt_ = nullptr;
    known_.clear();
}

void Recordset::close() {
    if (!db_) return;
    finalizeAll();
    Database* db = db_;
    db_ = nullptr;
    db->forget(this);  // may release the last reference held by the database
}

void Recordset::requireOpen() const {
    if (!db_) throw DataError(3420, "Object invalid or no longer set.");
}

void Recordset::settle() const {
    if (pos_ == Pos::Start && db_) const_cast<Recordset*>(this)->moveFirst();
}

bool Recordset::eof() const {
    settle();
    return pos_ == Pos::AfterLast;
}

bool Recordset::bof() const {
    settle();
    return pos_ == Pos::AfterLast && empty_;
}

void Recordset::requireRow() const {
    requireOpen();
    settle();
    if (pos_ == Pos::Deleted) throw DataError(3167, "Record is deleted.");
    if (pos_ != Pos::OnRow) throw DataError(kErrNoCurrentRecord, "No current record.");
}

sqlite3_stmt* Recordset::prepare(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v3(db_->db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) db_->fail(rc, "prepare");
    return st;
}

void Recordset::setIndex(const std::string& indexName) {
    requireOpen();
    const TableInfo::Index* found = nullptr;
    for (const auto& ix : table_->indexes)
        if (EqualsNoCase(ix.name, indexName)) found = &ix;
    if (!found)
        throw DataError(kErrNoSuchIndex,
                      "'" + indexName + "' isn't an index in this table.  Look in the Indexes "
                      "collection of the TableDef object to determine the valid index names.");
    resetWalk();
    indexName_ = found->name;
    indexOrdinal_ = static_cast<char>(found - table_->indexes.data() + 1);
    keyColumns_ = found->columns;
    current_ = nullptr;
}

Recordset::IndexStatements& Recordset::statements() {
    if (current_) return *current_;
    for (auto& [name, s] : byIndex_)
        if (name == indexName_) return *(current_ = s.get());

    // Order of the current index (or of insertion without one); the rowid breaks ties.
    std::string order, desc, cols = "rowid";
    for (const auto& c : table_->quotedColumns) cols += ", " + c;
    for (int k : keyColumns_) {
        order += table_->quotedColumns[static_cast<std::size_t>(k)] + ", ";
        desc += table_->quotedColumns[static_cast<std::size_t>(k)] + " DESC, ";
    }
    order += "rowid";
    desc += "rowid DESC";
    const std::string head = "SELECT " + cols + " FROM " + table_->quoted;

    auto s = std::make_unique<IndexStatements>();
    s->first = prepare(head + " ORDER BY " + order);
    s->last = prepare(head + " ORDER BY " + desc + " LIMIT 1");
    // Rows after a position: a row value comparison, which the index serves.
    std::string lhs = "(", rhs = "(";
    const int n = static_cast<int>(keyColumns_.size());
    for (int i = 0; i < n; ++i) {
        lhs += table_->quotedColumns[static_cast<std::size_t>(keyColumns_[static_cast<std::size_t>(i)])] + ", ";
        rhs += "?" + std::to_string(i + 1) + ", ";
    }
    lhs += "rowid)";
    rhs += "?" + std::to_string(n + 1) + ")";
    s->after = prepare(head + " WHERE " + lhs + " > " + rhs + " ORDER BY " + order);
    // Null sorts first; a position with a Null key needs the comparison spelled out.
    std::string cond;
    for (int i = 0; i <= n; ++i) {
        std::string term;
        for (int j = 0; j < i; ++j) {
            const auto& c = table_->quotedColumns[static_cast<std::size_t>(keyColumns_[static_cast<std::size_t>(j)])];
            term += c + " IS ?" + std::to_string(j + 1) + " AND ";
        }
        if (i < n) {
            const auto& c = table_->quotedColumns[static_cast<std::size_t>(keyColumns_[static_cast<std::size_t>(i)])];
            const std::string p = "?" + std::to_string(i + 1);
            term += "(" + c + " IS NOT NULL AND (" + p + " IS NULL OR " + c + " > " + p + "))";
        } else {
            term += "rowid > ?" + std::to_string(n + 1);
        }
        cond += (cond.empty() ? "(" : " OR (") + term + ")";
    }
    s->afterNull = prepare(head + " WHERE " + cond + " ORDER BY " + order);
    // Seek statements, one per number of leading keys.
    s->seek.assign(static_cast<std::size_t>(n) + 1, nullptr);
    for (int m = 1; m <= n; ++m) {
        std::string where;
        for (int i = 0; i < m; ++i) {
            const auto& c = table_->quotedColumns[static_cast<std::size_t>(keyColumns_[static_cast<std::size_t>(i)])];
            where += (i ? " AND " : "") + c + " = ?" + std::to_string(i + 1);
        }
        s->seek[static_cast<std::size_t>(m)] =
            prepare(head + " WHERE " + where + " ORDER BY " + order + " LIMIT 1");
    }
    byIndex_.emplace_back(indexName_, std::move(s));
    return *(current_ = byIndex_.back().second.get());
}

std::shared_ptr<std::vector<Value>> Recordset::rowBuffer() {
    // The row's values are shared with the landings that keep them; a buffer no landing holds
    // is filled again in place.
    std::shared_ptr<Row> fresh = row_.use_count() == 1 ? std::const_pointer_cast<Row>(row_)
                                                       : std::make_shared<Row>();
    fresh->resize(table_->columns.size());
    return fresh;
}

void Recordset::readRow(sqlite3_stmt* st) {
    rowid_ = sqlite3_column_int64(st, 0);
    std::shared_ptr<Row> fresh = rowBuffer();
    for (std::size_t c = 0; c < fresh->size(); ++c)
        (*fresh)[c] = columnValue(st, static_cast<int>(c + 1));
    row_ = std::move(fresh);
}

void Recordset::resetWalk() {
    if (walk_) sqlite3_reset(walk_);
    walk_ = nullptr;
}

bool Recordset::positionWith(sqlite3_stmt* st, Pos whenNone) {
    const int rc = sqlite3_step(st);
    empty_ = false;
    if (rc == SQLITE_ROW) {
        readRow(st);
        pos_ = Pos::OnRow;
        return true;
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) db_->fail(rc, "read");
    pos_ = whenNone;
    return false;
}

void Recordset::seek(const std::vector<Value>& keys) {
    requireOpen();
    if (indexName_.empty())
        throw DataError(kErrNoCurrentIndex, "Operation invalid without a current index.");
    if (keys.empty() || keys.size() > keyColumns_.size())
        throw DataError(kErrEngine, "Seek needs one key for each leading field of the index.");
    resetWalk();
    walkSteps_ = 0;
    if (heldSeek(keys)) return;
    const bool keyed = positionKey('S', keys.data(), keys.size());
    if (const KnownPosition* p = keyed ? knownPosition() : nullptr) {
        takePosition(*p, Pos::Undefined);
        noMatch_ = !p->onRow;
        return;
    }
    sqlite3_stmt* st = statements().seek[keys.size()];
    for (std::size_t i = 0; i < keys.size(); ++i) bindValue(st, static_cast<int>(i + 1), keys[i]);
    noMatch_ = !positionWith(st, Pos::Undefined);
    sqlite3_reset(st);
    if (keyed) rememberPosition();
}

namespace {

// Text fields as an index compared without regard to case finds them equal: with their ASCII
// letters folded to lower case, each after its length, so that no two lists of fields give the
// same key.
void appendHeldKey(std::string& key, const char* field, std::uint32_t n) {
    key.append(reinterpret_cast<const char*>(&n), sizeof n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const char c = field[i];
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
}

// The kinds of packed values, as Value's variant numbers them.
enum PackedKind : char { kPackedNull = 0, kPackedWhole = 1, kPackedNumber = 2, kPackedText = 3 };

// A value packed after others (a row of held bytes, a landing's key): its kind, then a text's
// length and characters or a number's eight bytes, so that no two different values pack alike.
void packValue(std::string& out,
               const std::variant<std::monostate, std::int64_t, double, std::string>& x) {
    out += static_cast<char>(x.index());
    if (const auto* t = std::get_if<std::string>(&x)) {
        const auto n = static_cast<std::uint32_t>(t->size());
        out.append(reinterpret_cast<const char*>(&n), sizeof n);
        out += *t;
    } else if (const auto* i = std::get_if<std::int64_t>(&x)) {
        out.append(reinterpret_cast<const char*>(i), sizeof *i);
    } else if (const auto* d = std::get_if<double>(&x)) {
        out.append(reinterpret_cast<const char*>(d), sizeof *d);
    }
}

// The value packed at `p`; moves `p` past it.
Value unpackValue(const char*& p) {
    const char kind = *p++;
    if (kind == kPackedText) {
        std::uint32_t n;
        std::memcpy(&n, p, sizeof n);
        p += sizeof n;
        Value v(std::string(p, n));
        p += n;
        return v;
    }
    if (kind == kPackedWhole) {
        std::int64_t i;
        std::memcpy(&i, p, sizeof i);
        p += sizeof i;
        return Value(i);
    }
    if (kind == kPackedNumber) {
        double d;
        std::memcpy(&d, p, sizeof d);
        p += sizeof d;
        return Value(d);
    }
    return Value();
}

// The held key of the first `count` index fields of the packed row at `row` (`columns` the
// index's column numbers): the fields are found by skipping the packed values before them.
// False when one of them is no text.
bool heldRowKey(std::string& key, const char* row, const std::vector<int>& columns,
                std::size_t count) {
    key.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const char* p = row;
        for (int c = 0; c < columns[i]; ++c) {
            const char kind = *p++;
            if (kind == kPackedText) {
                std::uint32_t n;
                std::memcpy(&n, p, sizeof n);
                p += sizeof n + n;
            } else if (kind == kPackedWhole || kind == kPackedNumber) {
                p += 8;
            }
        }
        if (*p++ != kPackedText) return false;
        std::uint32_t n;
        std::memcpy(&n, p, sizeof n);
        appendHeldKey(key, p + sizeof n, n);
    }
    return true;
}

std::uint64_t heldHash(const std::string& key) {
    return std::hash<std::string>{}(key);
}

}  // namespace

std::size_t Recordset::IndexStatements::heldProbe(std::size_t fields, const std::string& key,
                                                  std::uint64_t hash,
                                                  const std::vector<int>& columns) {
    const std::vector<std::uint64_t>& slots = heldFirst[fields - 1];
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t e = slots[slot];
        if (e == 0) return slot;
        if (e >> 32 != hash) continue;
        heldRowKey(heldOther, heldBytes.data() + heldRowAt[(e & 0xFFFFFFFFu) - 1], columns, fields);
        if (heldOther == key) return slot;
    }
}

bool Recordset::readHeldRows(IndexStatements& s) {
    s.forgetHeld();
    const std::int64_t n = s.heldCount;
    if (n > kHeldTableRows) return false;
    // Slots for twice the rows, so that a probe seldom passes more than one.
    std::size_t slots = 2;
    while (slots < 2 * static_cast<std::size_t>(n)) slots *= 2;
    s.heldFirst.assign(keyColumns_.size(), std::vector<std::uint64_t>(slots, 0));
    // The rows in index order as SQLite gives them; held only when every field of the index is
    // text, whose equality without regard to case the folded keys decide, and while they take
    // little memory.
    bool text = true;
    sqlite3_stmt* st = s.first;
    int step = SQLITE_DONE;
    std::string key;
    while (text && (step = sqlite3_step(st)) == SQLITE_ROW) {
        const auto number = static_cast<std::uint32_t>(s.heldRowAt.size());
        if (number >= static_cast<std::uint32_t>(n)) {
            text = false;  // rows added since they were counted: not held this time
            break;
        }
        s.heldRowAt.push_back(static_cast<std::uint32_t>(s.heldBytes.size()));
        s.heldRowids.push_back(sqlite3_column_int64(st, 0));
        for (std::size_t c = 0; c < table_->columns.size(); ++c)
            packValue(s.heldBytes, columnValue(st, static_cast<int>(c + 1)).v_);
        if (s.heldBytes.size() > kHeldTableBytes) {
            text = false;
            break;
        }
        for (std::size_t i = 0; i < keyColumns_.size() && text; ++i) {
            text = heldRowKey(key, s.heldBytes.data() + s.heldRowAt.back(), keyColumns_, i + 1);
            if (!text) break;
            // The first row of each key stays.
            const std::uint64_t hash = heldHash(key) >> 32;
            std::uint64_t& slot = s.heldFirst[i][s.heldProbe(i + 1, key, hash, keyColumns_)];
            if (slot == 0) slot = hash << 32 | (number + 1);
        }
    }
    sqlite3_reset(st);
    if (text && step != SQLITE_DONE) db_->fail(step, "read");
    if (!text) {
        s.forgetHeld();
        return false;
    }
    return true;
}

bool Recordset::heldSeek(const std::vector<Value>& keys) {
    if (!db_->keepsPositions_ || indexOrdinal_ < 1) return false;
    const TableInfo::Index& ix = table_->indexes[static_cast<std::size_t>(indexOrdinal_ - 1)];
    if (!ix.caselessText) return false;
    for (const Value& k : keys)
        if (!k.isText()) return false;
    IndexStatements& s = statements();
    const std::uint64_t at = db_->tableChangeCount(*table_);
    if (s.heldAt != at) {
        s.heldAt = at;
        s.heldRead = false;
        s.forgetHeld();
        s.stableSeeks = 0;
        s.heldCount = -1;
    }
    if (!s.heldRead) {
        if (++s.stableSeeks < kSeeksBeforeHeld) return false;
        if (s.heldCount < 0) {
            // Counted up to one past the limit: a large table is not read.
            if (!heldCountStmt_)
                heldCountStmt_ = prepare("SELECT count(*) FROM (SELECT 1 FROM " + table_->quoted +
                                         " LIMIT " + std::to_string(kHeldTableRows + 1) + ")");
            const int rc = sqlite3_step(heldCountStmt_);
            s.heldCount = rc == SQLITE_ROW ? sqlite3_column_int64(heldCountStmt_, 0) : 0;
            sqlite3_reset(heldCountStmt_);
            if (rc != SQLITE_ROW) {
                s.heldCount = -1;
                db_->fail(rc, "count");
            }
        }
        if (s.heldCount <= kHeldTableRows && s.stableSeeks < s.heldCount / kRowsPerHeldSeek)
            return false;
        s.heldRead = true;
        s.held = readHeldRows(s);
    }
    if (!s.held) return false;
    // The first row, in index order, whose leading fields equal the keys.
    std::string& key = heldKey_;
    key.clear();
    for (const Value& k : keys) {
        const std::string& t = std::get<std::string>(k.v_);
        appendHeldKey(key, t.data(), static_cast<std::uint32_t>(t.size()));
    }
    const std::uint64_t e = s.heldFirst[keys.size() - 1][s.heldProbe(
        keys.size(), key, heldHash(key) >> 32, keyColumns_)];
    empty_ = false;
    if (e == 0) {
        pos_ = Pos::Undefined;
        noMatch_ = true;
        return true;
    }
    const std::size_t number = (e & 0xFFFFFFFFu) - 1;
    const char* row = s.heldBytes.data() + s.heldRowAt[number];
    std::shared_ptr<Row> fresh = rowBuffer();
    for (Value& v : *fresh) v = unpackValue(row);
    row_ = std::move(fresh);
    rowid_ = s.heldRowids[number];
    pos_ = Pos::OnRow;
    noMatch_ = false;
    return true;
}

void Recordset::moveFirst() {
    requireOpen();
    resetWalk();
    walkSteps_ = 0;
    const bool keyed = positionKey('F', nullptr, 0);
    if (const KnownPosition* p = keyed ? knownPosition() : nullptr) {
        takePosition(*p, Pos::AfterLast);
        empty_ = !p->onRow;
        return;
    }
    sqlite3_stmt* st = statements().first;
    if (positionWith(st, Pos::AfterLast)) {
        walk_ = st;  // keep stepping it for the moves that follow
        walkChanges_ = db_->changeCount();
    } else {
        empty_ = true;
    }
    if (keyed) rememberPosition();
}

void Recordset::moveLast() {
    requireOpen();
    resetWalk();
    walkSteps_ = 0;
    const bool keyed = positionKey('L', nullptr, 0);
    if (const KnownPosition* p = keyed ? knownPosition() : nullptr) {
        takePosition(*p, Pos::AfterLast);
        empty_ = !p->onRow;
        return;
    }
    sqlite3_stmt* st = statements().last;
    empty_ = !positionWith(st, Pos::AfterLast);
    sqlite3_reset(st);
    if (keyed) rememberPosition();
}

void Recordset::bindCurrentKey(sqlite3_stmt* st) {
    int i = 1;
    for (int k : keyColumns_) bindValue(st, i++, (*row_)[static_cast<std::size_t>(k)]);
    sqlite3_bind_int64(st, i, rowid_);
}

void Recordset::moveNext() {
    requireOpen();
    settle();
    if (pos_ == Pos::AfterLast || pos_ == Pos::Undefined)
        throw DataError(kErrNoCurrentRecord, "No current record.");
    // The row after this one is kept for the first moves of a walk only: a long walk reads each
    // row once, and keeping them would only cost.
    bool keyed = false;
    if (pos_ == Pos::OnRow && walkSteps_ < kKeptWalkSteps) {
        ++walkSteps_;
        keyed = positionKey('N', nullptr, 0);
        if (const KnownPosition* p = keyed ? knownPosition() : nullptr) {
            resetWalk();
            takePosition(*p, Pos::AfterLast);
            return;
        }
    }
    if (walk_ && walkChanges_ == db_->changeCount()) {
        positionWith(walk_, Pos::AfterLast);
        if (pos_ == Pos::AfterLast) walk_ = nullptr;
        if (keyed) rememberPosition();
        return;
    }
    // Walk on from the current row (or the one just deleted) in index order.
    resetWalk();
    IndexStatements& s = statements();
    bool hasNull = false;
    for (int k : keyColumns_) hasNull = hasNull || (*row_)[static_cast<std::size_t>(k)].isNull();
    sqlite3_stmt* st = hasNull ? s.afterNull : s.after;
    bindCurrentKey(st);
    if (positionWith(st, Pos::AfterLast)) {
        walk_ = st;
        walkChanges_ = db_->changeCount();
    }
    if (keyed) rememberPosition();
}

// The key of what a seek or move was asked, into key_: its kind, the current index, then the
// values asked for (a seek's keys; for a move, the index fields and rowid of the row moved
// from). False when the database keeps no landings.
bool Recordset::positionKey(char kind, const Value* keys, std::size_t count) {
    if (!db_->keepsPositions_) return false;
    if (knownChanges_ != db_->tableMoveCount(*table_)) forgetPositions();
    if (skipped_ > 0) {
        --skipped_;
        return false;
    }
    std::string& k = key_;
    k.clear();
    k += kind;
    k += indexOrdinal_;
    if (kind == 'N') {
        for (int c : keyColumns_) packValue(k, (*row_)[static_cast<std::size_t>(c)].v_);
        k.append(reinterpret_cast<const char*>(&rowid_), sizeof rowid_);
    }
    for (std::size_t i = 0; i < count; ++i) packValue(k, keys[i].v_);
    return true;
}

void Recordset::keptRowChanged(std::int64_t rowid, const std::shared_ptr<const Row>& row) {
    if (knownChanges_ != db_->tableMoveCount(*table_)) return;  // forgotten at the next ask
    for (auto& [key, p] : known_)
        if (p.onRow && p.rowid == rowid) p.row = row;
}

void Recordset::forgetPositions() {
    known_.clear();
    knownChanges_ = db_->tableMoveCount(*table_);
    hits_ = 0;
}

const Recordset::KnownPosition* Recordset::knownPosition() {
    const auto it = known_.find(key_);
    if (it == known_.end()) return nullptr;
    ++hits_;
    return &it->second;
}

void Recordset::rememberPosition() {
    if (pos_ != Pos::OnRow && pos_ != Pos::AfterLast && pos_ != Pos::Undefined) return;
    if (knownChanges_ != db_->tableMoveCount(*table_)) forgetPositions();
    if (known_.size() >= kKeptPositions) {
        // Few landings asked for again: the recordset is reading rows it reads once (a long
        // run of lookups), where keeping them only costs. It keeps none for a while.
        if (hits_ < kKeptPositions / 8) skipped_ = kSkippedAfterFewHits;
        forgetPositions();
        if (skipped_ > 0) return;
    }
    KnownPosition& p = known_[key_];
    p.onRow = pos_ == Pos::OnRow;
    if (p.onRow) {
        p.rowid = rowid_;
        p.row = row_;
    }
}

void Recordset::takePosition(const KnownPosition& p, Pos whenNone) {
    empty_ = false;
    if (p.onRow) {
        rowid_ = p.rowid;
        row_ = p.row;
        pos_ = Pos::OnRow;
    } else {
        pos_ = whenNone;
    }
}

long Recordset::recordCount() {
    requireOpen();
    if (!countStmt_) countStmt_ = prepare("SELECT count(*) FROM " + table_->quoted);
    const int rc = sqlite3_step(countStmt_);
    const long n = rc == SQLITE_ROW ? static_cast<long>(sqlite3_column_int64(countStmt_, 0)) : 0;
    sqlite3_reset(countStmt_);
    if (rc != SQLITE_ROW) db_->fail(rc, "count");
    return n;
}

int Recordset::fieldIndex(const std::string& name) const {
    const auto& cols = table_->columns;
    // Names are mostly given as the table spells them.
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i] == name) return static_cast<int>(i);
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (EqualsNoCase(cols[i], name)) return static_cast<int>(i);
    throw DataError(kErrNoSuchField, "Item not found in this collection.");
}

int Recordset::fieldCount() const { return static_cast<int>(table_->columns.size()); }

const std::string& Recordset::fieldName(int position) const {
    if (position < 0 || position >= fieldCount())
        throw DataError(kErrNoSuchField, "Item not found in this collection.");
    return table_->columns[static_cast<std::size_t>(position)];
}

Value Recordset::field(int position) const {
    if (mode_ != Mode::None && position >= 0 && position < fieldCount())
        return buffer_[static_cast<std::size_t>(position)];
    requireRow();
    if (position < 0 || position >= fieldCount())
        throw DataError(kErrNoSuchField, "Item not found in this collection.");
    return (*row_)[static_cast<std::size_t>(position)];
}

Value Recordset::field(const std::string& name) const { return field(fieldIndex(name)); }

void Recordset::addNew() {
    requireOpen();
    mode_ = Mode::Adding;
    buffer_.assign(table_->columns.size(), Value());
    touched_.assign(table_->columns.size(), false);
}

void Recordset::edit() {
    requireRow();
    mode_ = Mode::Editing;
    buffer_ = *row_;
    touched_.assign(table_->columns.size(), false);
}

void Recordset::setField(int position, const Value& v) {
    requireOpen();
    if (mode_ == Mode::None)
        throw DataError(kErrUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    if (position < 0 || position >= fieldCount())
        throw DataError(kErrNoSuchField, "Item not found in this collection.");
    buffer_[static_cast<std::size_t>(position)] = v;
    touched_[static_cast<std::size_t>(position)] = true;
}

void Recordset::setField(const std::string& name, const Value& v) { setField(fieldIndex(name), v); }

void Recordset::cancelUpdate() {
    mode_ = Mode::None;
    buffer_.clear();
    touched_.clear();
}

void Recordset::update() {
    requireOpen();
    if (mode_ == Mode::None)
        throw DataError(kErrUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    std::vector<std::size_t> cols;
    for (std::size_t c = 0; c < touched_.size(); ++c)
        if (touched_[c]) cols.push_back(c);
    std::string sql;
    std::vector<Value> params;
    if (mode_ == Mode::Adding) {
        std::string names, marks;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            names += (i ? ", " : "") + table_->quotedColumns[cols[i]];
            marks += (i ? ", ?" : "?") + std::to_string(i + 1);
            params.push_back(buffer_[cols[i]]);
        }
        sql = cols.empty() ? "INSERT INTO " + table_->quoted + " DEFAULT VALUES"
                           : "INSERT INTO " + table_->quoted + " (" + names + ") VALUES (" + marks + ")";
    } else {
        if (cols.empty()) {
            cancelUpdate();
            return;
        }
        std::string sets;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            sets += (i ? ", " : "") + table_->quotedColumns[cols[i]] + " = ?" + std::to_string(i + 1);
            params.push_back(buffer_[cols[i]]);
        }
        params.push_back(Value(rowid_));
        sql = "UPDATE " + table_->quoted + " SET " + sets + " WHERE rowid = ?" +
              std::to_string(cols.size() + 1);
    }
    const Mode was = mode_;
    // An edit that leaves every index field as it was moves no row: the landings kept by the
    // recordsets of the table stay, with this row's new values.
    bool keysKept = was == Mode::Editing;
    for (std::size_t c : cols) keysKept = keysKept && !table_->indexed[c];
    db_->editing_ = {keysKept ? table_.get() : nullptr, rowid_};
    db_->editedInPlace_ = false;
    // A failed update keeps the buffer, so the caller may mend the row and try again.
    try {
        db_->execute(sql, params);
    } catch (...) {
        db_->editing_ = {};
        throw;
    }
    db_->editing_ = {};
    const bool inPlace = db_->editedInPlace_;
    mode_ = Mode::None;
    if (was == Mode::Editing) {
        // The current row follows the edited row, wherever its new keys put it.
        auto edited = std::make_shared<Row>(*row_);
        for (std::size_t c : cols) (*edited)[c] = buffer_[c];
        row_ = std::move(edited);
        if (!byRowidStmt_) {
            std::string all = "rowid";
            for (const auto& c : table_->quotedColumns) all += ", " + c;
            byRowidStmt_ = prepare("SELECT " + all + " FROM " + table_->quoted + " WHERE rowid = ?1");
        }
        sqlite3_bind_int64(byRowidStmt_, 1, rowid_);
        const bool found = positionWith(byRowidStmt_, Pos::Undefined);
        sqlite3_reset(byRowidStmt_);
        if (inPlace && found) db_->keptRowChanged(*table_, rowid_, row_);
    }
    buffer_.clear();
    touched_.clear();
}

void Recordset::remove() {
    requireRow();
    mode_ = Mode::None;
    db_->execute("DELETE FROM " + table_->quoted + " WHERE rowid = ?1", {Value(rowid_)});
    pos_ = Pos::Deleted;
}

// --- Transaction -------------------------------------------------------------------------------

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

// --- PreparedStatement -------------------------------------------------------------------------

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
