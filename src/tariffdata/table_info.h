#pragma once
// What the table engine knows of a table. Internal to the table engine: only its sources
// include this header.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tariffdata/table_database.h"

namespace quotiva {

// What the layer knows of a table: its columns and its named indexes.
struct TableInfo {
    struct Index {
        std::string name;          // as the program names it ("byzip")
        std::vector<int> columns;  // table column numbers in index order
        bool unique = false;
        // Every field a text column compared without regard to case: a seek by text keys can
        // then be answered from the rows in index order (see HeldRows).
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

// Asked by the recordsets at every seek and move: defined here, beside what they read.
inline std::uint64_t Database::tableChangeCount(const TableInfo& t) const {
    return std::max(t.writtenAt, everythingWrittenAt_);
}

inline std::uint64_t Database::tableMoveCount(const TableInfo& t) const {
    return std::max(t.movedAt, everythingWrittenAt_);
}

}  // namespace quotiva
