#include "tariffdata/known_positions.h"

namespace quotiva {

namespace {

// How many landing places a recordset keeps before it starts afresh.
constexpr std::size_t kKeptPositions = 128;
// How many seeks and moves go unkept after a recordset's landings were seldom asked for again.
constexpr int kSkippedAfterFewHits = 4096;

}  // namespace

void KnownPositions::forget(std::uint64_t movedAt) {
    known_.clear();
    changes_ = movedAt;
    hits_ = 0;
}

void KnownPositions::remember(std::uint64_t movedAt, bool onRow, std::int64_t rowid,
                              const std::shared_ptr<const Row>& row) {
    if (changes_ != movedAt) forget(movedAt);
    if (known_.size() >= kKeptPositions) {
        // Few landings asked for again: the recordset is reading rows it reads once (a long
        // run of lookups), where keeping them only costs. It keeps none for a while.
        if (hits_ < kKeptPositions / 8) skipped_ = kSkippedAfterFewHits;
        forget(movedAt);
        if (skipped_ > 0) return;
    }
    Landing& p = known_[key_];
    p.onRow = onRow;
    if (p.onRow) {
        p.rowid = rowid;
        p.row = row;
    }
}

void KnownPositions::rowChanged(std::uint64_t movedAt, std::int64_t rowid,
                                const std::shared_ptr<const Row>& row) {
    if (changes_ != movedAt) return;  // forgotten at the next ask
    for (auto& [key, p] : known_)
        if (p.onRow && p.rowid == rowid) p.row = row;
}

}  // namespace quotiva
