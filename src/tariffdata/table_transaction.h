#pragma once
// One user action's writes as one transaction on the database.

namespace quotiva {

class Database;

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

}  // namespace quotiva
