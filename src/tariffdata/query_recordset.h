#pragma once
// The rows a SELECT returned, walked like a recordset.

#include <cstddef>
#include <string>
#include <vector>

#include "tariffdata/table_value.h"

namespace quotiva {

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

}  // namespace quotiva
