#pragma once
// Finding the first row of a table recordset that a condition accepts, in the order a walk of
// the whole recordset from its first row would meet it, by seeking the current index instead of
// walking: the lookups of the rating run once or twice per quote, and their tables grow by a
// few dozen rows with every shipping location the user adds.

#include <functional>
#include <string>
#include <vector>

#include "tariffdata/table_recordset.h"

namespace quotiva {

// Whether two key texts are equal as the database's NOCASE collation compares them (ASCII
// letters folded, every other byte as it is).
bool SameKeyNoCase(const std::string& a, const std::string& b);

// The rows of `rs` whose leading current-index fields `keyFields` hold `keys` exactly (letter
// case included) are a subset of the rows a seek on `keys` reaches: the seek ignores case, and
// those rows follow each other in index order. So seeking, then walking on while the keys still
// match without regard to case, meets the rows `accept` can take in the same order as a walk from
// the first row, and leaves `rs` on the same row. Returns true on that row; false with `rs` past
// its last row, as a walk that found nothing leaves it.
//
// An empty key also matches a Null field in a walk (its text is ""), which a seek does not
// reach: then the whole recordset is walked, as it is when its current index is not `index`
// (whose leading fields must be `keyFields`). `accept` must reject every row whose key fields
// are not exactly `keys`.
bool SeekFirstAccepted(Recordset& rs, const std::string& index,
                       const std::vector<std::string>& keyFields,
                       const std::vector<std::string>& keys, const std::function<bool()>& accept);

// Leaves the recordset past its last row.
void ParkPastEnd(Recordset& rs);

}  // namespace quotiva
