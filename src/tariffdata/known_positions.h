#pragma once
// Where a table recordset's seeks and moves landed, kept by what they were asked while the
// table's rows stay where they are: the rating seeks the same few rows quote after quote.
// Internal to the table engine: a recordset holds one (see table_recordset.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tariffdata/packed_values.h"
#include "tariffdata/table_value.h"

namespace quotiva {

class KnownPositions {
public:
    using Row = std::vector<Value>;
    // A landing: on a row (its rowid and values, shared with the recordset that read them), or
    // on none (past the end, or a seek that found nothing).
    struct Landing {
        bool onRow = false;
        std::int64_t rowid = 0;
        std::shared_ptr<const Row> row;
    };

    // Begins the key of a seek or move about to be made: its kind and the index's place among
    // the table's indexes; the table's rows last moved at `movedAt`, and landings kept from
    // before that are forgotten. False when landings go unkept for a while (see remember()).
    bool begin(std::uint64_t movedAt, char kind, char indexOrdinal) {
        if (changes_ != movedAt) forget(movedAt);
        if (skipped_ > 0) {
            --skipped_;
            return false;
        }
        key_.clear();
        key_ += kind;
        key_ += indexOrdinal;
        return true;
    }
    // Adds to the key begun a value asked for (a seek's key, a field of the row moved from).
    void add(const Value& v) { packValue(key_, v.v_); }
    void addRowid(std::int64_t rowid) {
        key_.append(reinterpret_cast<const char*>(&rowid), sizeof rowid);
    }
    // Where the key begun landed before, or nullptr.
    const Landing* find() {
        const auto it = known_.find(key_);
        if (it == known_.end()) return nullptr;
        ++hits_;
        return &it->second;
    }
    // Keeps where the key begun landed.
    void remember(std::uint64_t movedAt, bool onRow, std::int64_t rowid,
                  const std::shared_ptr<const Row>& row);
    // Row `rowid` of the table now holds `row`, in the same place (an edit that kept every
    // index field).
    void rowChanged(std::uint64_t movedAt, std::int64_t rowid,
                    const std::shared_ptr<const Row>& row);
    void clear() { known_.clear(); }

private:
    void forget(std::uint64_t movedAt);

    std::unordered_map<std::string, Landing> known_;
    std::string key_;            // the key of the seek or move in hand
    std::size_t hits_ = 0;       // landings asked for again since the last were forgotten
    int skipped_ = 0;            // seeks and moves still to go unkept
    std::uint64_t changes_ = 0;  // the table's move count the landings were read at
};

}  // namespace quotiva
