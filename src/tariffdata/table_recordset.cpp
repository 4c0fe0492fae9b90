/*
 * Moves a cursor over one table in the order of a chosen index, and writes rows by rowid. A seek
 * or move takes the cheapest answer it can get: for seeks the rows held in memory, then a landing
 * kept from an equal request, then a prepared statement whose row is copied into row_ and rowid_.
 * What pos_ says decides which calls may follow, and walk_ is a statement left mid-run so that
 * moveNext() can step it further. The database's change counts tell when kept answers have gone
 * stale. Writing runs from addNew() or edit() through setField() to update().
 */
#include "tariffdata/table_recordset.h"

#include <sqlite3.h>

#include <algorithm>

#include "tariffdata/data_error.h"
#include "tariffdata/held_rows.h"
#include "tariffdata/sqlite_values.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_info.h"

namespace quotiva {

namespace {

// How many moves of a walk keep where they landed.
constexpr int kKeptWalkSteps = 64;

}  // namespace

// The statements of one index of one recordset, prepared once and reused.
struct Recordset::IndexStatements {
    // Slot 0 stays null, so that seek[2] is the statement for two keys.
    std::vector<sqlite3_stmt*> seek;  // by number of keys given, 1-based
    // Has no LIMIT, because moveFirst() leaves it running as the walk and heldSeek() reads the
    // whole table through it.
    sqlite3_stmt* first = nullptr;
    sqlite3_stmt* last = nullptr;
    sqlite3_stmt* after = nullptr;      // rows after a position (keys and rowid), in order
    sqlite3_stmt* afterNull = nullptr;  // the same when a key of the position is Null
    // The table's rows in this index's order, once sought often enough (see heldSeek).
    HeldRows held;
};

Recordset::Recordset(Database* db, std::shared_ptr<const TableInfo> table)
    : db_(db), table_(std::move(table)) {}

Recordset::~Recordset() { finalizeAll(); }

const std::string& Recordset::name() const { return table_->name; }

// Every pointer is cleared as well, so the destructor may run this again after close().
// sqlite3_finalize() accepts null, which covers seek[0] and statements that were never prepared.
// walk_ and current_ only borrow from byIndex_ and must be dropped with it.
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
    // The database is kept in a local and db_ cleared beforehand, since no member may be touched
    // once forget() has run.
    Database* db = db_;
    db_ = nullptr;
    db->forget(this);  // may release the last reference held by the database
}

void Recordset::requireOpen() const {
    if (!db_) throw DataError(3420, "Object invalid or no longer set.");
}

// The first row is read only when somebody asks about the position, so a recordset that is opened
// and then sought never pays for it. The const_cast lets const readers such as eof() trigger that
// move.
void Recordset::settle() const {
    if (pos_ == Pos::Start && db_) const_cast<Recordset*>(this)->moveFirst();
}

// After a failed seek (Undefined) or a removal (Deleted) this is false; only running past the last
// row, or an empty table, makes it true.
bool Recordset::eof() const {
    settle();
    return pos_ == Pos::AfterLast;
}

bool Recordset::bof() const {
    settle();
    return pos_ == Pos::AfterLast && empty_;
}

// The open check must come first, because settle() silently does nothing on a closed recordset.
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

// The current row stays current: only the order changes, so a following moveNext() goes on from
// that row in the new index's order. Clearing current_ makes statements() look up the set for the
// new name.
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
    // Counted from 1, so the second index gives 2; heldSeek() takes one off again and treats
    // anything below 1 as having no index.
    indexOrdinal_ = static_cast<char>(found - table_->indexes.data() + 1);
    keyColumns_ = found->columns;
    current_ = nullptr;
}

// Prepares the whole set for the current index at its first use; coming back to an index later
// finds the same set by name. With no key columns the loops add nothing and the order is the rowid
// alone.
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
    // For an index on a and b this reads (a, b, rowid) > (?1, ?2, ?3). The rowid at the end
    // carries the walk through rows with equal keys without skipping or repeating one.
    s->after = prepare(head + " WHERE " + lhs + " > " + rhs + " ORDER BY " + order);
    // Null sorts first; a position with a Null key needs the comparison spelled out.
    std::string cond;
    // A row value comparison with a Null in the position yields Null and would find no row. For
    // one key column a the condition becomes: a IS NOT NULL AND (?1 IS NULL OR a > ?1), or else a
    // IS ?1 AND rowid > ?2. IS treats two Nulls as equal, so the walk passes through the Null rows
    // by rowid before it reaches the others.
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
    // With two keys the condition is a = ?1 AND b = ?2, and the lowest rowid wins among full ties.
    // A key bound as Null matches no row, since = with Null is never true.
    for (int m = 1; m <= n; ++m) {
        std::string where;
        for (int i = 0; i < m; ++i) {
            const auto& c = table_->quotedColumns[static_cast<std::size_t>(keyColumns_[static_cast<std::size_t>(i)])];
            where += (i ? " AND " : "") + c + " = ?" + std::to_string(i + 1);
        }
        s->seek[static_cast<std::size_t>(m)] =
            prepare(head + " WHERE " + where + " ORDER BY " + order + " LIMIT 1");
    }
    // Each set sits behind its own pointer, so current_ stays valid when byIndex_ grows.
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
    // Column 0 of each SELECT is the rowid, so table column c is result column c + 1.
    for (std::size_t c = 0; c < fresh->size(); ++c)
        (*fresh)[c] = columnValue(st, static_cast<int>(c + 1));
    row_ = std::move(fresh);
}

// A statement left mid-run keeps its read open and refuses new bindings, so each seek or move that
// leaves the walk comes through here first.
void Recordset::resetWalk() {
    if (walk_) sqlite3_reset(walk_);
    walk_ = nullptr;
}

// On a row the statement is left unreset, so that the caller can go on stepping it; callers
// wanting a single row reset it themselves. At the end or on an error it is reset here, and an
// error throws before pos_ changes.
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

// Fewer keys than index fields are allowed and match on the leading fields. A miss is no error: it
// sets noMatch_ and leaves the position Undefined, from where moveNext() raises an error until
// another seek or move lands.
void Recordset::seek(const std::vector<Value>& keys) {
    requireOpen();
    if (indexName_.empty())
        throw DataError(kErrNoCurrentIndex, "Operation invalid without a current index.");
    if (keys.empty() || keys.size() > keyColumns_.size())
        throw DataError(kErrEngine, "Seek needs one key for each leading field of the index.");
    resetWalk();
    walkSteps_ = 0;
    if (heldSeek(keys)) return;
    // The key has to be built before the lookup, and rememberPosition() later files the result
    // under that same key.
    const bool keyed = positionKey('S', keys.data(), keys.size());
    if (const KnownPositions::Landing* p = keyed ? knownPosition() : nullptr) {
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

// False means not answered, with the position untouched, and seek() goes on to its other ways.
// True means answered, whether a row was found or not.
bool Recordset::heldSeek(const std::vector<Value>& keys) {
    if (!db_->keepsPositions_ || indexOrdinal_ < 1) return false;
    const TableInfo::Index& ix = table_->indexes[static_cast<std::size_t>(indexOrdinal_ - 1)];
    if (!ix.caselessText) return false;
    for (const Value& k : keys)
        if (!k.isText()) return false;
    IndexStatements& s = statements();
    const auto countRows = [&] {
        // Counted up to one past the limit: a large table is not read.
        if (!heldCountStmt_)
            heldCountStmt_ =
                prepare("SELECT count(*) FROM (SELECT 1 FROM " + table_->quoted + " LIMIT " +
                        std::to_string(HeldRows::kHeldTableRows + 1) + ")");
        const int rc = sqlite3_step(heldCountStmt_);
        const std::int64_t n = rc == SQLITE_ROW ? sqlite3_column_int64(heldCountStmt_, 0) : 0;
        sqlite3_reset(heldCountStmt_);
        if (rc != SQLITE_ROW) db_->fail(rc, "count");
        return n;
    };
    // This reads through s.first, which may be the very statement a walk was running on; seek()
    // has therefore reset the walk before calling heldSeek().
    const auto readRows = [&](std::int64_t count) {
        int failed = 0;
        const bool held = s.held.read(s.first, table_->columns.size(), keyColumns_, count, failed);
        if (failed) db_->fail(failed, "read");
        return held;
    };
    // The change count is used here and not the move count, because held rows carry field values
    // that an edit makes stale even when no row moves.
    if (!s.held.ready(db_->tableChangeCount(*table_), countRows, readRows)) return false;
    // The first row, in index order, whose leading fields equal the keys.
    const std::int64_t number = s.held.find(keys.data(), keys.size());
    empty_ = false;
    if (number < 0) {
        pos_ = Pos::Undefined;
        noMatch_ = true;
        return true;
    }
    std::shared_ptr<Row> fresh = rowBuffer();
    s.held.unpack(static_cast<std::size_t>(number), *fresh);
    row_ = std::move(fresh);
    rowid_ = s.held.rowid(static_cast<std::size_t>(number));
    pos_ = Pos::OnRow;
    noMatch_ = false;
    return true;
}

void Recordset::moveFirst() {
    requireOpen();
    resetWalk();
    walkSteps_ = 0;
    const bool keyed = positionKey('F', nullptr, 0);
    // A kept landing starts no walk, so the next moveNext() looks for a landing of its own or
    // starts a statement after this row.
    if (const KnownPositions::Landing* p = keyed ? knownPosition() : nullptr) {
        takePosition(*p, Pos::AfterLast);
        // Set after takePosition(), which clears empty_. A first move that finds no row proves the
        // table empty.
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
    if (const KnownPositions::Landing* p = keyed ? knownPosition() : nullptr) {
        takePosition(*p, Pos::AfterLast);
        empty_ = !p->onRow;
        return;
    }
    sqlite3_stmt* st = statements().last;
    // No walk is kept from here: the statement runs backwards and stops after one row, so a
    // following moveNext() asks for the rows after this one.
    empty_ = !positionWith(st, Pos::AfterLast);
    sqlite3_reset(st);
    if (keyed) rememberPosition();
}

// Serves both after and afterNull, which number their parameters alike: the keys in index order,
// then the rowid. With two key columns the rowid is ?3.
void Recordset::bindCurrentKey(sqlite3_stmt* st) {
    int i = 1;
    for (int k : keyColumns_) bindValue(st, i++, (*row_)[static_cast<std::size_t>(k)]);
    sqlite3_bind_int64(st, i, rowid_);
}

// Tries a kept landing, then the running walk, then a new statement started after the current row.
// A deleted row is a valid place to move on from, as its keys and rowid are still in row_ and
// rowid_.
void Recordset::moveNext() {
    requireOpen();
    settle();
    if (pos_ == Pos::AfterLast || pos_ == Pos::Undefined)
        throw DataError(kErrNoCurrentRecord, "No current record.");
    // The row after this one is kept for the first moves of a walk only: a long walk reads each
    // row once, and keeping them would only cost.
    bool keyed = false;
    // Seeks, moveFirst() and moveLast() set the count back to 0, so moves 1 to 64 after them are
    // kept and the 65th is not. From a deleted row no landing is looked up or kept.
    if (pos_ == Pos::OnRow && walkSteps_ < kKeptWalkSteps) {
        ++walkSteps_;
        keyed = positionKey('N', nullptr, 0);
        if (const KnownPositions::Landing* p = keyed ? knownPosition() : nullptr) {
            // The cursor now runs ahead of the walk's statement, and stepping that later would
            // return a row already passed.
            resetWalk();
            takePosition(*p, Pos::AfterLast);
            return;
        }
    }
    // The count covers the whole database, so a write to another table ends the walk too. That
    // costs a new statement, not a wrong row.
    if (walk_ && walkChanges_ == db_->changeCount()) {
        positionWith(walk_, Pos::AfterLast);
        // positionWith() has already reset the statement at its end, so the pointer is simply
        // dropped.
        if (pos_ == Pos::AfterLast) walk_ = nullptr;
        if (keyed) rememberPosition();
        return;
    }
    // Walk on from the current row (or the one just deleted) in index order.
    resetWalk();
    IndexStatements& s = statements();
    bool hasNull = false;
    // Only Nulls in the current row matter. From keys (1, 5), a row (2, Null) passes on its first
    // field, while (1, Null) compares as Null and is left out, rightly, as it sorts earlier.
    for (int k : keyColumns_) hasNull = hasNull || (*row_)[static_cast<std::size_t>(k)].isNull();
    sqlite3_stmt* st = hasNull ? s.afterNull : s.after;
    bindCurrentKey(st);
    if (positionWith(st, Pos::AfterLast)) {
        walk_ = st;
        walkChanges_ = db_->changeCount();
    }
    if (keyed) rememberPosition();
}

// The key of what a seek or move was asked: its kind, the current index, then the values asked
// for (a seek's keys; for a move, the index fields and rowid of the row moved from). False when
// the database keeps no landings.
bool Recordset::positionKey(char kind, const Value* keys, std::size_t count) {
    if (!db_->keepsPositions_) return false;
    // Landings go by the move count: an edit in place keeps them, and keptRowChanged() hands them
    // the row's new values.
    if (!known_.begin(db_->tableMoveCount(*table_), kind, indexOrdinal_)) return false;
    if (kind == 'N') {
        for (int c : keyColumns_) known_.add((*row_)[static_cast<std::size_t>(c)]);
        // The rowid tells apart rows with equal index fields, which have different successors.
        known_.addRowid(rowid_);
    }
    for (std::size_t i = 0; i < count; ++i) known_.add(keys[i]);
    return true;
}

void Recordset::keptRowChanged(std::int64_t rowid, const std::shared_ptr<const Row>& row) {
    known_.rowChanged(db_->tableMoveCount(*table_), rowid, row);
}

// A miss or the end of the table is kept as well, as a landing that is not on a row; asking again
// then costs no statement.
void Recordset::rememberPosition() {
    if (pos_ != Pos::OnRow && pos_ != Pos::AfterLast && pos_ != Pos::Undefined) return;
    known_.remember(db_->tableMoveCount(*table_), pos_ == Pos::OnRow, rowid_, row_);
}

// The row is shared with the landing, not copied, which is why rowBuffer() checks the use count
// before refilling it. For a landing without a row the caller names the state: Undefined for a
// seek, AfterLast for a move.
void Recordset::takePosition(const KnownPositions::Landing& p, Pos whenNone) {
    empty_ = false;
    if (p.onRow) {
        rowid_ = p.rowid;
        row_ = p.row;
        pos_ = Pos::OnRow;
    } else {
        pos_ = whenNone;
    }
}

// Counts the table anew at each call and leaves the position alone. The statement is reset before
// an error is raised, so the next call can run it again.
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

// While a row is being added or edited this reads the buffer, including values set but not yet
// saved. In a new row, fields not yet set read as the empty Value, and no current row is needed.
Value Recordset::field(int position) const {
    if (mode_ != Mode::None && position >= 0 && position < fieldCount())
        return buffer_[static_cast<std::size_t>(position)];
    requireRow();
    if (position < 0 || position >= fieldCount())
        throw DataError(kErrNoSuchField, "Item not found in this collection.");
    return (*row_)[static_cast<std::size_t>(position)];
}

Value Recordset::field(const std::string& name) const { return field(fieldIndex(name)); }

// The position is not touched, so the row that was current is still current after update().
// Calling this again discards what was set before.
void Recordset::addNew() {
    requireOpen();
    mode_ = Mode::Adding;
    buffer_.assign(table_->columns.size(), Value());
    touched_.assign(table_->columns.size(), false);
}

// The buffer is a copy, so cancelUpdate() has nothing to restore. update() writes to the row that
// rowid_ names at that moment, so the cursor has to stay on this row until then.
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
    // Marks the column as set even when the value equals the old one; update() goes by these marks
    // and compares no values.
    touched_[static_cast<std::size_t>(position)] = true;
}

void Recordset::setField(const std::string& name, const Value& v) { setField(fieldIndex(name), v); }

void Recordset::cancelUpdate() {
    mode_ = Mode::None;
    buffer_.clear();
    touched_.clear();
}

// Adding leaves the cursor where it was; editing reads the row back from the table afterwards.
void Recordset::update() {
    requireOpen();
    if (mode_ == Mode::None)
        throw DataError(kErrUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    // Columns that were not set stay out of the statement, so a new row gets the table's defaults
    // for them. With columns 0 and 2 set, an edit becomes SET c0 = ?1, c2 = ?2 WHERE rowid = ?3.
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
        // SQL has no INSERT with an empty column list, hence DEFAULT VALUES when nothing was set.
        sql = cols.empty() ? "INSERT INTO " + table_->quoted + " DEFAULT VALUES"
                           : "INSERT INTO " + table_->quoted + " (" + names + ") VALUES (" + marks + ")";
    } else {
        // An edit that set nothing runs no statement, so the change counts stay and running walks
        // go on.
        if (cols.empty()) {
            cancelUpdate();
            return;
        }
        std::string sets;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            sets += (i ? ", " : "") + table_->quotedColumns[cols[i]] + " = ?" + std::to_string(i + 1);
            params.push_back(buffer_[cols[i]]);
        }
        params.emplace_back(rowid_);
        sql = "UPDATE " + table_->quoted + " SET " + sets + " WHERE rowid = ?" +
              std::to_string(cols.size() + 1);
    }
    const Mode was = mode_;
    // An edit that leaves every index field as it was moves no row: the landings kept by the
    // recordsets of the table stay, with this row's new values.
    bool keysKept = was == Mode::Editing;
    for (std::size_t c : cols) keysKept = keysKept && !table_->indexed[c];
    // Tells the database, before the statement runs, which row may change without moving. A null
    // table means that an index field was set and rows may move. The flag is cleared so that an
    // earlier statement's answer is not taken for this one's.
    db_->editing_ = {keysKept ? table_.get() : nullptr, rowid_};
    db_->editedInPlace_ = false;
    // A failed update keeps the buffer, so the caller may mend the row and try again.
    try {
        db_->execute(sql, params);
    } catch (...) {
        // Cleared on failure too, or the next statement would still be taken for this edit.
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
        // A new Row and not a change to the old one, which kept landings may share.
        row_ = std::move(edited);
        if (!byRowidStmt_) {
            std::string all = "rowid";
            for (const auto& c : table_->quotedColumns) all += ", " + c;
            byRowidStmt_ = prepare("SELECT " + all + " FROM " + table_->quoted + " WHERE rowid = ?1");
        }
        sqlite3_bind_int64(byRowidStmt_, 1, rowid_);
        // Reading back gives the values as SQLite stored them, which column affinity may have
        // converted. If the row is no longer found under rowid_, the position becomes Undefined.
        const bool found = positionWith(byRowidStmt_, Pos::Undefined);
        sqlite3_reset(byRowidStmt_);
        // Landings are given the new values only when the statement changed this row alone and the
        // row was read back.
        if (inPlace && found) db_->keptRowChanged(*table_, rowid_, row_);
    }
    buffer_.clear();
    touched_.clear();
}

// A pending add or edit is dropped even if the deletion then fails. row_ and rowid_ keep the
// deleted row's values, from which moveNext() finds the row that followed it; reading a field
// meanwhile raises 3167.
void Recordset::remove() {
    requireRow();
    mode_ = Mode::None;
    db_->execute("DELETE FROM " + table_->quoted + " WHERE rowid = ?1", {Value(rowid_)});
    pos_ = Pos::Deleted;
}

}  // namespace quotiva
