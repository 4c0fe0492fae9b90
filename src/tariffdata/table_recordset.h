#pragma once
// A table recordset: record-at-a-time access to one table through its named indexes (Seek,
// moves, AddNew/Edit/Update/Delete).
//
// A table's named index "byzip" lives in SQLite as the index "<table>|byzip"; its fields and
// uniqueness are read back from SQLite, so any database built with that convention can be opened.
// Text columns are declared COLLATE NOCASE, which makes seeks, ordering and query conditions
// ignore letter case.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tariffdata/known_positions.h"
#include "tariffdata/table_value.h"

struct sqlite3_stmt;

namespace quotiva {

class Database;
struct TableInfo;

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

    // Where seeks and moves land, kept by what they were asked (the index, the keys or the row
    // moved from) while the table's rows stay where they are, when the database keeps them at all
    // (see Database::open).
    using Row = std::vector<Value>;
    bool positionKey(char kind, const Value* keys, std::size_t count);
    const KnownPositions::Landing* knownPosition() { return known_.find(); }
    void rememberPosition();
    // Row `rowid` of the table now holds `row`, in the same place (see Database::noteWrites).
    void keptRowChanged(std::int64_t rowid, const std::shared_ptr<const Row>& row);
    void takePosition(const KnownPositions::Landing& p, Pos whenNone);
    // A seek by text keys on a table whose index compares text without regard to case: answered
    // from the table's rows held in memory (see HeldRows). False when the seek must go to the
    // database.
    bool heldSeek(const std::vector<Value>& keys);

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
    KnownPositions known_;
    int walkSteps_ = 0;  // moves since the last seek or move to an end
};

}  // namespace quotiva
