#pragma once
// Table access over SQLite: the small set of record-at-a-time operations the program uses on its
// tariff database (named indexes, Seek, moves, AddNew/Edit/Update/Delete) plus parameterised
// SELECT recordsets and parameterised UPDATE statements. No value is ever spliced into SQL text.
//
// A table's named index "byzip" lives in SQLite as the index "<table>|byzip"; its fields and
// uniqueness are read back from SQLite, so any database built with that convention can be opened.
// Text columns are declared COLLATE NOCASE, which makes seeks, ordering and query conditions
// ignore letter case.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quotiva {

// Error numbers callers test for, and the ones this layer raises.
enum DataErrorNumber : int {
    kErrNoCurrentRecord = 3021,   // read or write with no current row
    kErrDuplicateKey = 3022,      // a duplicate value in a unique index
    kErrCannotOpen = 3024,        // database file missing or unreadable
    kErrNotADatabase = 3343,      // file exists but is not a database (corrupt, truncated)
    kErrInUse = 3045,             // another process holds the database
    kErrNoSuchTable = 3078,       // table missing
    kErrNoSuchIndex = 3800,       // index name not on this table
    kErrNoCurrentIndex = 3019,    // Seek without an index
    kErrNoSuchField = 3265,       // field name or position not in the recordset
    kErrUpdateWithoutEdit = 3020, // Update without AddNew or Edit
    kErrEngine = 3146,            // any other engine failure
    kErrFile = 53,                // a data file missing or unreadable
    kErrBadFileLength = 62,       // a data file shorter than its layout (input past end)
    kErrBadRecordNumber = 63,     // a record number below 1
    kErrBadFormat = 5,            // a data file line in the wrong form
};

// How long opening a database waits for another connection to let go of the file.
constexpr int kOpenBusyTimeoutMs = 500;

// A failure of the database or of a data file: a number callers can test and a description
// for the user.
class DataError : public std::runtime_error {
public:
    DataError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }
    std::string description() const { return what(); }

private:
    int number_;
};

// One field value as stored: empty (Null), a whole number, a number with a fraction, or text.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : v_(v) {}
    Value(bool v) : v_(static_cast<std::int64_t>(v ? 1 : 0)) {}
    Value(double v) : v_(v) {}
    Value(float v) : v_(static_cast<double>(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    // The value as text: "" for Null, whole numbers in decimal, fractions in their shortest form.
    std::string text() const;
    // The value as a number: 0 for Null, the leading number of a text.
    double number() const;
    // The value as a whole number (number() truncated toward zero; beyond the type's range it
    // stops at the nearest end, and a value that is no number gives 0). Fields whose range
    // matters are read through the checked reads of plausible_numbers.h.
    std::int64_t integer() const;
    // A yes/no field: any non-zero number is yes.
    bool yes() const { return number() != 0; }

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    friend class Recordset;
    friend class Database;
    friend class QueryRecordset;
    std::variant<std::monostate, std::int64_t, double, std::string> v_;
};

class Database;
struct TableInfo;

// Whether two texts are equal as the database compares text columns: ASCII letters without
// regard to case, every other byte exactly.
bool EqualsNoCase(const std::string& a, const std::string& b);

// A table, column or index name as an SQL identifier (names come from the program, never from
// input; values always travel as parameters).
std::string QuoteIdentifier(const std::string& name);

// A table recordset: one table, one current index, one current row, shared by every user of it.
// Rows are walked in the current index's order (ties in the order rows were added); without an
// index, in the order rows were added.
class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    const std::string& name() const;

    // Index = name: selects the current index; it stays until set again. Raises 3800 for a name
    // the table does not have.
    void setIndex(const std::string& indexName);
    const std::string& index() const { return indexName_; }

    // Seek "=": positions on the first row, in index order, whose leading index fields equal the
    // keys (text compares without regard to case). noMatch() tells whether none was found; the
    // row is then undefined and reading a field raises 3021.
    void seek(const std::vector<Value>& keys);
    void seek(const Value& key) { seek(std::vector<Value>{key}); }
    bool noMatch() const { return noMatch_; }

    // A recordset stands on its first row when opened. moveNext() raises 3021 when already past
    // the last row; eof() and bof() are both true on an empty table.
    void moveFirst();
    void moveLast();
    void moveNext();
    bool eof() const;
    bool bof() const;

    // The number of rows in the table.
    long recordCount();

    // Field values of the current row, by name (without regard to case) or by position from 0.
    Value field(const std::string& name) const;
    Value field(int position) const;
    int fieldCount() const;
    const std::string& fieldName(int position) const;

    // Writes: addNew() or edit(), then setField() as often as needed, then update() stores the row.
    // After an addNew() update, the current row is the one that was current before addNew().
    void addNew();
    void edit();
    void setField(const std::string& name, const Value& v);
    void setField(int position, const Value& v);
    void update();
    void cancelUpdate();
    // Removes the current row; moveNext() then goes on with the row after it.
    void remove();

    bool isOpen() const { return db_ != nullptr; }
    void close();

private:
    friend class Database;
    friend class PreparedStatement;
    // Start: on the first row, fetched when first needed. Undefined: after a failed seek.
    enum class Pos { Start, OnRow, AfterLast, Deleted, Undefined };
    enum class Mode { None, Adding, Editing };
    struct IndexStatements;

    Recordset(Database* db, std::shared_ptr<const TableInfo> table);
    void requireOpen() const;
    void requireRow() const;
    void settle() const;
    int fieldIndex(const std::string& name) const;
    IndexStatements& statements();
    sqlite3_stmt* prepare(const std::string& sql);
    // Runs a positioning statement: on a row when it returns one, else at `whenNone`.
    bool positionWith(sqlite3_stmt* st, Pos whenNone);
    // A buffer for the current row's values, sized to the table's columns.
    std::shared_ptr<std::vector<Value>> rowBuffer();
    void readRow(sqlite3_stmt* st);
    void bindCurrentKey(sqlite3_stmt* st);
    void resetWalk();
    void finalizeAll();

    // Where a seek or a move lands, kept by what it was asked (the index, the keys or the row
    // moved from) while the table is not written, when the database keeps them at all (see
    // Database::open). The rating seeks the same few rows quote after quote.
    using Row = std::vector<Value>;
    struct KnownPosition {
        bool onRow = false;
        std::int64_t rowid = 0;
        std::shared_ptr<const Row> row;
    };
    bool positionKey(char kind, const Value* keys, std::size_t count);
    const KnownPosition* knownPosition();
    void rememberPosition();
    void forgetPositions();
    // Row `rowid` of the table now holds `row`, in the same place (see Database::noteWrites).
    void keptRowChanged(std::int64_t rowid, const std::shared_ptr<const Row>& row);
    void takePosition(const KnownPosition& p, Pos whenNone);
    // A seek by text keys on a table whose index compares text without regard to case: answered
    // from the table's rows, read in index order once it has been sought often enough and then
    // kept until the table is next written. False when the seek must go to the database.
    bool heldSeek(const std::vector<Value>& keys);
    // Reads the table's rows into `s` in its index's order (see heldSeek); false, holding
    // nothing, when the table is too large or a field of the index is not text.
    bool readHeldRows(IndexStatements& s);

    Database* db_;
    std::shared_ptr<const TableInfo> table_;
    std::string indexName_;
    char indexOrdinal_ = 0;  // the current index's place among the table's indexes, from 1
    std::vector<int> keyColumns_;  // table columns of the current index, in the index's order
    IndexStatements* current_ = nullptr;
    std::vector<std::pair<std::string, std::unique_ptr<IndexStatements>>> byIndex_;
    Pos pos_ = Pos::Start;
    bool empty_ = false;  // no row was found by the last move to an end
    bool noMatch_ = false;
    std::int64_t rowid_ = 0;
    std::shared_ptr<const Row> row_;  // the current row (kept after a delete, to walk on from it)
    // A forward walk in progress: the statement that yielded the current row, valid while the
    // database has not been written since.
    sqlite3_stmt* walk_ = nullptr;
    std::uint64_t walkChanges_ = 0;
    Mode mode_ = Mode::None;
    std::vector<Value> buffer_;   // the row being added or edited
    std::vector<bool> touched_;
    sqlite3_stmt* countStmt_ = nullptr;
    sqlite3_stmt* byRowidStmt_ = nullptr;
    sqlite3_stmt* heldCountStmt_ = nullptr;
    std::unordered_map<std::string, KnownPosition> known_;
    std::string key_;                 // the key of the seek or move in hand
    std::string heldKey_;             // a held seek's key (see heldSeek)
    std::size_t hits_ = 0;            // landings asked for again since the last were forgotten
    int skipped_ = 0;                 // seeks and moves still to go unkept
    std::uint64_t knownChanges_ = 0;  // the table's change count the positions were read at
    int walkSteps_ = 0;               // moves since the last seek or move to an end
};

// A SELECT recordset: the rows of a query, read in the query's order and never written.
class QueryRecordset {
public:
    // 0 exactly when the query returned no row; otherwise the number of rows.
    long recordCount() const { return static_cast<long>(rows_.size()); }
    bool eof() const { return cur_ >= rows_.size(); }
    bool bof() const { return rows_.empty(); }
    void moveFirst() { cur_ = 0; }
    void moveNext();
    void moveLast();
    Value field(const std::string& name) const;
    Value field(int position) const;
    int fieldCount() const { return static_cast<int>(names_.size()); }

private:
    friend class Database;
    std::vector<std::string> names_;
    std::vector<std::vector<Value>> rows_;
    std::size_t cur_ = 0;
};

// When opening checks the pages of the file: at once, or later by the caller (quickCheck(), or
// CheckDatabasePages on a worker thread) so that start-up does not wait for it.
enum class PageCheck { AtOpen, Later };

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
    std::uint64_t tableChangeCount(const TableInfo& t) const;
    // The count when rows of the table may last have moved (what recordsets keep of it).
    std::uint64_t tableMoveCount(const TableInfo& t) const;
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

// How far a transaction's committed writes are kept.
enum class Durability {
    // Through a power cut: the commit returns once the disk holds it.
    PowerCut,
    // Through any end of the program (a crash, a kill), and through a power cut except that
    // the last such commits may be undone by it (the file is never damaged): for writes the
    // user would not miss after a power cut, which spares the disk sync that takes most of a
    // commit's time. Where the database keeps a rollback journal rather than a write-ahead log,
    // such a commit is synced all the same.
    ProgramEnd,
};

// One user action's writes, all or none. The outermost scope begins with BEGIN IMMEDIATE (the
// write lock is taken before the first row is read, so no other writer can slip in between);
// commit() makes the writes durable; leaving the scope without commit() (an exception, an early
// return) rolls every write of the scope back. A scope opened inside another is a savepoint of
// it: its rollback undoes only its own writes, its commit leaves them to the outer scope.
// Recordsets stay usable after either end; their walks start again from their current row.
//
//     Transaction t(db);
//     ... writes through recordsets or execute() ...
//     t.commit();
class Transaction {
public:
    // The durability of a scope inside another is the outermost scope's.
    explicit Transaction(Database& db, Durability durability = Durability::PowerCut);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    // Undoes the scope's writes now; the scope is then ended.
    void rollback();
    bool active() const { return active_; }

private:
    void end(const char* outerSql, const char* savepointSql);

    Database& db_;
    int level_;  // 1 for the outermost scope
    bool active_ = true;
};

// A statement prepared once and run many times with new parameters, for bulk writes where
// preparing per row (as Recordset::update does) would cost more than the write itself. Values
// travel only as parameters ?1, ?2 ...; each run() first resets the recordsets' walks and marks
// the database written, like execute(). Run it inside a Transaction so the rows land together.
//
//     PreparedStatement ins(db, "INSERT INTO t (a, b) VALUES (?1, ?2)");
//     for (...) { ins.bind(1, text); ins.bind(2, amount); ins.run(); }
class PreparedStatement {
public:
    // Raises DataError (3078 for a missing table, else the engine's number) when the statement
    // cannot be prepared.
    PreparedStatement(Database& db, const std::string& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Sets parameter `index` (from 1) for the next run; a parameter keeps its value until set
    // again.
    void bind(int index, const Value& v);
    void bind(int index, const std::string& text);
    void bind(int index, double number);
    // Runs the statement with the parameters as bound; returns the number of rows changed.
    // Raises DataError with the engine's number (3022 for a duplicate key).
    int run();

private:
    Database& db_;
    sqlite3_stmt* st_ = nullptr;
};

}  // namespace quotiva
