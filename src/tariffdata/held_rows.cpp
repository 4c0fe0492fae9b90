#include "tariffdata/held_rows.h"

#include <sqlite3.h>

#include <cstring>
#include <functional>

#include "tariffdata/packed_values.h"
#include "tariffdata/sqlite_values.h"

namespace quotiva {

namespace {

// Text fields as an index compared without regard to case finds them equal: with their ASCII
// letters folded to lower case, each after its length, so that no two lists of fields give the
// same key.
void appendHeldKey(std::string& key, const char* field, std::uint32_t n) {
    key.append(reinterpret_cast<const char*>(&n), sizeof n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const char c = field[i];
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
}

// The held key of the first `count` index fields of the packed row at `row` (`columns` the
// index's column numbers): the fields are found by skipping the packed values before them.
// False when one of them is no text.
bool heldRowKey(std::string& key, const char* row, const std::vector<int>& columns,
                std::size_t count) {
    key.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const char* p = row;
        for (int c = 0; c < columns[i]; ++c) {
            const char kind = *p++;
            if (kind == kPackedText) {
                std::uint32_t n;
                std::memcpy(&n, p, sizeof n);
                p += sizeof n + n;
            } else if (kind == kPackedWhole || kind == kPackedNumber) {
                p += 8;
            }
        }
        if (*p++ != kPackedText) return false;
        std::uint32_t n;
        std::memcpy(&n, p, sizeof n);
        appendHeldKey(key, p + sizeof n, n);
    }
    return true;
}

std::uint64_t heldHash(const std::string& key) {
    return std::hash<std::string>{}(key);
}

}  // namespace

void HeldRows::forget() {
    held_ = false;
    bytes_.clear();
    bytes_.shrink_to_fit();
    rowAt_ = {};
    rowids_ = {};
    first_ = {};
}

std::size_t HeldRows::probe(std::size_t fields, const std::string& key, std::uint64_t hash) {
    const std::vector<std::uint64_t>& slots = first_[fields - 1];
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t e = slots[slot];
        if (e == 0) return slot;
        if (e >> 32 != hash) continue;
        heldRowKey(other_, bytes_.data() + rowAt_[(e & 0xFFFFFFFFu) - 1], columns_, fields);
        if (other_ == key) return slot;
    }
}

bool HeldRows::read(sqlite3_stmt* inOrder, std::size_t columns, const std::vector<int>& keyColumns,
                    std::int64_t count, int& failed) {
    forget();
    failed = 0;
    const std::int64_t n = count;
    if (n > kHeldTableRows) return false;
    columns_ = keyColumns;
    // Slots for twice the rows, so that a probe seldom passes more than one.
    std::size_t slots = 2;
    while (slots < 2 * static_cast<std::size_t>(n)) slots *= 2;
    first_.assign(columns_.size(), std::vector<std::uint64_t>(slots, 0));
    // The rows in index order as SQLite gives them; held only when every field of the index is
    // text, whose equality without regard to case the folded keys decide, and while they take
    // little memory.
    bool text = true;
    sqlite3_stmt* st = inOrder;
    int step = SQLITE_DONE;
    std::string key;
    while (text && (step = sqlite3_step(st)) == SQLITE_ROW) {
        const auto number = static_cast<std::uint32_t>(rowAt_.size());
        if (number >= static_cast<std::uint32_t>(n)) {
            text = false;  // rows added since they were counted: not held this time
            break;
        }
        rowAt_.push_back(static_cast<std::uint32_t>(bytes_.size()));
        rowids_.push_back(sqlite3_column_int64(st, 0));
        for (std::size_t c = 0; c < columns; ++c)
            packValue(bytes_, columnValue(st, static_cast<int>(c + 1)).v_);
        if (bytes_.size() > kHeldTableBytes) {
            text = false;
            break;
        }
        for (std::size_t i = 0; i < columns_.size() && text; ++i) {
            text = heldRowKey(key, bytes_.data() + rowAt_.back(), columns_, i + 1);
            if (!text) break;
            // The first row of each key stays.
            const std::uint64_t hash = heldHash(key) >> 32;
            std::uint64_t& slot = first_[i][probe(i + 1, key, hash)];
            if (slot == 0) slot = hash << 32 | (number + 1);
        }
    }
    sqlite3_reset(st);
    if (text && step != SQLITE_DONE) failed = step;
    if (!text || failed) {
        forget();
        return false;
    }
    return true;
}

std::int64_t HeldRows::find(const Value* keys, std::size_t count) {
    key_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& t = std::get<std::string>(keys[i].v_);
        appendHeldKey(key_, t.data(), static_cast<std::uint32_t>(t.size()));
    }
    const std::uint64_t e = first_[count - 1][probe(count, key_, heldHash(key_) >> 32)];
    if (e == 0) return -1;
    return static_cast<std::int64_t>((e & 0xFFFFFFFFu) - 1);
}

void HeldRows::unpack(std::size_t number, Row& row) const {
    const char* p = bytes_.data() + rowAt_[number];
    for (Value& v : row) v = unpackValue(p);
}

}  // namespace quotiva
