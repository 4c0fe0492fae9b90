#pragma once
// A table's rows held in memory in one index's order, so that seeks by text keys on an index
// that compares text without regard to case are answered without the database. Internal to
// the table engine: each index of a table recordset has one (see table_recordset.cpp).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tariffdata/table_value.h"

struct sqlite3_stmt;

namespace quotiva {

class HeldRows {
public:
    using Row = std::vector<Value>;

    // The most rows, and bytes of values, a table may have for its seeks to be answered from its
    // rows held in memory (the tariff's ZIP and city tables are, at about a megabyte each), and
    // how many seeks must find the table unwritten before its rows are read: at least
    // kSeeksBeforeHeld, so that a table written between a few seeks (the user's marks) is not
    // read again after each write, and one for every kRowsPerHeldSeek rows, so that only a table
    // sought often enough to repay reading it is read (a rate sheet's few hundred lookups do not
    // read the ZIP tables).
    static constexpr int kHeldTableRows = 131072;
    static constexpr std::size_t kHeldTableBytes = 16u << 20;
    static constexpr int kSeeksBeforeHeld = 16;
    static constexpr std::int64_t kRowsPerHeldSeek = 16;

    // Whether a seek, the table's change count being `at`, is answered from the held rows, which
    // are read once enough seeks have found the table unwritten and then kept until it is next
    // written. countRows() counts the table's rows up to one past kHeldTableRows, when first
    // needed; readRows(count) reads them (see read()) and tells whether they are held.
    template <class CountRows, class ReadRows>
    bool ready(std::uint64_t at, CountRows countRows, ReadRows readRows) {
        if (at_ != at) {
            at_ = at;
            tried_ = false;
            forget();
            stableSeeks_ = 0;
            count_ = -1;
        }
        if (!tried_) {
            if (++stableSeeks_ < kSeeksBeforeHeld) return false;
            if (count_ < 0) count_ = countRows();
            if (count_ <= kHeldTableRows && stableSeeks_ < count_ / kRowsPerHeldSeek) return false;
            tried_ = true;
            held_ = readRows(count_);
        }
        return held_;
    }

    // Reads the rows `inOrder` yields (the rowid, then the table's `columns` fields), at most
    // `count` of them, in the order of the index whose fields are the table columns
    // `keyColumns`. False, holding nothing, when the table is too large or a field of the index
    // is not text; `failed` is then the engine's result when reading failed, else 0.
    bool read(sqlite3_stmt* inOrder, std::size_t columns, const std::vector<int>& keyColumns,
              std::int64_t count, int& failed);

    // The number of the first held row, in index order, whose leading fields equal the text
    // keys (without regard to case), or -1.
    std::int64_t find(const Value* keys, std::size_t count);
    // Held row `number`'s fields into `row` (sized to the table's columns), and its rowid.
    void unpack(std::size_t number, Row& row) const;
    std::int64_t rowid(std::size_t number) const { return rowids_[number]; }

private:
    // The slot of first_[fields - 1] that holds `key` (the held key of that many leading fields,
    // `hash` its heldHash), or the empty slot where it would go.
    std::size_t probe(std::size_t fields, const std::string& key, std::uint64_t hash);
    void forget();

    bool tried_ = false;  // read (or tried) at `at_`
    bool held_ = false;
    std::uint64_t at_ = 0;
    int stableSeeks_ = 0;       // seeks since the table was last seen written
    std::int64_t count_ = -1;   // the table's rows, once counted at `at_`
    std::vector<int> columns_;  // the index's table columns
    // The rows packed one after another (see packValue), row i from rowAt_[i].
    std::string bytes_;
    std::vector<std::uint32_t> rowAt_;
    std::vector<std::int64_t> rowids_;
    // For each number of leading fields, the first row (in index order) of each of their
    // values, found by the values with their letters folded to lower case (see appendHeldKey):
    // an open-addressed table of slots, each the key's hash in its high half and the row's
    // number plus one in its low half (0: an empty slot).
    std::vector<std::vector<std::uint64_t>> first_;
    std::string key_;    // the key of the seek in hand
    std::string other_;  // a held row's key, while a probe compares it
};

}  // namespace quotiva
