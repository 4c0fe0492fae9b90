#pragma once
// The open database file: its table recordsets, its queries and statements, and what it tells of
// the writes made through it. Transactions are in table_transaction.h, bulk writes in
// prepared_statement.h.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tariffdata/query_recordset.h"
#include "tariffdata/table_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quotiva {

class Recordset;
struct TableInfo;

// How long opening a database waits for another connection to let go of the file.
constexpr int kOpenBusyTimeoutMs = 500;

// A table, column or index name as an SQL identifier (names come from the program, never from
// input; values always travel as parameters).
std::string QuoteIdentifier(const std::string& name);

// When opening checks the pages of the file: at once, or later by the caller (quickCheck(), or
// CheckDatabasePages on a worker thread) so that start-up does not wait for it.
enum class PageCheck { AtOpen, Later };

// Whether another connection holds a database file for writing, as the program holds its
// database for as long as it runs, rather than only reading it (a backup, a copy of the file made
// through SQLite): readers let others read beside them, a writer does not. Asked when open()
// raised 3045, to say who has the file.
bool HeldForWriting(const std::string& path);

// The open database file and the table recordsets opened on it.
class Database {
public:
    // Opens an existing database file for reading and writing, and takes its write lock for
    // as long as it stays open. As no other connection can write the file meanwhile, its table
    // recordsets keep where their seeks and moves landed until this connection next writes.
    // The first write switches the file's journal to a write-ahead log ("<file>-wal" beside it
    // until the file is closed, when it is folded into the file and the file gets its rollback
    // journal back; after a crash, at the next open), which syncs the disk once per commit where
    // a rollback journal syncs it several times.
    // Raises 3024 when the file is missing or cannot be opened, 20112 (kErrDataFileUnusable)
    // when what is there is no regular file (a FIFO would block the opening), 3343 when it is not
    // a database or (with PageCheck::AtOpen) when a page of it is damaged, 3045 when another
    // connection (another copy of the program, or an update of the installation) still holds the
    // file after kOpenBusyTimeoutMs, or when another file took its place while it was opened.
    static std::unique_ptr<Database> open(const std::string& path,
                                          PageCheck check = PageCheck::AtOpen);
    // Reads every page of the file and checks its structure; raises 3343 when it is damaged.
    void quickCheck();
    // Creates (or opens) a database file, for building installations and test fixtures.
    static std::unique_ptr<Database> create(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A table recordset on the named table (without regard to case); raises 3078 when missing.
    // The recordset stays registered with the database until it is closed.
    std::shared_ptr<Recordset> openTable(const std::string& table);
    // The recordsets open on this database, in the order they were opened.
    int recordsetCount() const { return static_cast<int>(recordsets_.size()); }
    Recordset& recordset(int i) { return *recordsets_.at(i); }
    // Closes every open recordset, the last opened first.
    void closeAllRecordsets();

    // A read-only SELECT with its values passed as parameters ?1, ?2 ...
    QueryRecordset query(const std::string& selectSql, const std::vector<Value>& params = {});
    // Any other statement (UPDATE, and for builders DDL, INSERT, BEGIN/COMMIT) with parameters;
    // returns the number of rows changed.
    int execute(const std::string& sql, const std::vector<Value>& params = {});

    sqlite3* handle() { return db_; }
    const std::string& path() const { return path_; }

    // Bumped by every statement that changed rows (or may have: a rollback, a failed statement,
    // a change of the schema), so that what was read before can be told stale. Statements that
    // only read or only begin and end transactions leave it.
    std::uint64_t changeCount() const { return changes_; }
    // The count when rows of the named table (without regard to case) last changed, or may have:
    // what was read from that table alone stays good while it stays. Writes to other tables
    // leave it, as SQLite's update hook tells which tables a statement wrote.
    std::uint64_t changeCount(const std::string& table) const;

    // How many Transaction scopes are open on this database.
    int transactionDepth() const { return transactionDepth_; }

private:
    friend class Recordset;
    friend class Transaction;
    friend class PreparedStatement;
    Database(sqlite3* db, std::string path);
    std::shared_ptr<const TableInfo> tableInfo(const std::string& table);
    void forget(Recordset* rs);
    [[noreturn]] void fail(int rc, const std::string& what) const;
    // The statement of query() or execute() for a text, kept prepared while few texts are in use.
    sqlite3_stmt* statement(const std::string& sql, const char* what);
    void forgetStatements();
    // The update hook: a row of `table` changes.
    static void rowChanged(void* self, int op, const char* schema, const char* table,
                           long long rowid);
    // Before a statement that may write, outside a transaction: the write-ahead log taken at the
    // first write of a run, and the sync of the commit to come (relaxed: see Durability).
    void beforeWrite(bool relaxed);
    // The journal mode, after setting it to `set` when given; "" when it cannot be told.
    std::string journalMode(const char* set = nullptr);
    std::int64_t userVersion();
    void pragma(const char* sql);
    // After a statement ran to `rc`: counts what it changed (see changeCount()).
    void noteWrites(sqlite3_stmt* st, int rc, std::int64_t totalChangesBefore);
    // Any table may have changed without a statement telling (SQLite undid a transaction).
    void everythingWritten();
    // The count when rows of the table last changed, or may have, and when they may last have
    // moved (what recordsets keep of it). Asked at every seek and move: defined inline in
    // table_info.h, which the engine's sources include.
    inline std::uint64_t tableChangeCount(const TableInfo& t) const;
    inline std::uint64_t tableMoveCount(const TableInfo& t) const;
    void keptRowChanged(const TableInfo& table, std::int64_t rowid,
                        const std::shared_ptr<const std::vector<Value>>& row);

    sqlite3* db_;
    std::string path_;
    std::vector<std::shared_ptr<Recordset>> recordsets_;
    std::vector<std::shared_ptr<const TableInfo>> tables_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    std::uint64_t changes_ = 0;
    std::uint64_t everythingWrittenAt_ = 0;
    std::uint64_t rowsSeen_ = 0;  // rows the update hook saw change since the last statement
    std::int64_t lastRowid_ = 0;
    const TableInfo* lastWritten_ = nullptr;
    std::vector<const TableInfo*> written_;  // tables the statement running wrote
    // The row a recordset's edit is writing, when the edit keeps its index fields, and whether
    // the statement changed that row alone.
    struct Edit {
        const TableInfo* table = nullptr;
        std::int64_t rowid = 0;
    } editing_;
    bool editedInPlace_ = false;
    int transactionDepth_ = 0;
    bool keepsPositions_ = false;  // only while this connection holds the write lock
    bool wal_ = false;             // the journal is a write-ahead log
    bool walTried_ = false;
    bool relaxedSync_ = false;     // commits are not synced (see Durability)
    bool relaxNext_ = false;       // the transaction being begun asked for Durability::ProgramEnd
};

}  // namespace quotiva
