#pragma once
// A statement prepared once and run many times, for bulk writes.

#include <string>

#include "tariffdata/table_value.h"

struct sqlite3_stmt;

namespace quotiva {

class Database;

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
