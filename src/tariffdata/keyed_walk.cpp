/*
 * Finds the first row a condition accepts, by a seek on the current index where that meets the
 * same row as a full walk, and by the walk otherwise.
 */
#include "tariffdata/keyed_walk.h"

namespace quotiva {

namespace {

char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool WalkFromFirst(Recordset& rs, const std::function<bool()>& accept) {
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (accept()) return true;
    return false;
}

}  // namespace

bool SameKeyNoCase(const std::string& a, const std::string& b) {
    // Unequal lengths end it here, which also keeps b[i] in range below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

void ParkPastEnd(Recordset& rs) {
    rs.moveLast();
    // With no last row to stand on, the recordset is already at its end and is not stepped.
    if (!rs.eof()) rs.moveNext();
}

bool SeekFirstAccepted(Recordset& rs, const std::string& index,
                       const std::vector<std::string>& keyFields,
                       const std::vector<std::string>& keys, const std::function<bool()>& accept) {
    if (!SameKeyNoCase(rs.index(), index)) return WalkFromFirst(rs, accept);
    for (const auto& k : keys)
        if (k.empty()) return WalkFromFirst(rs, accept);

    std::vector<Value> seekKeys(keys.begin(), keys.end());
    rs.seek(seekKeys);
    if (!rs.noMatch()) {
        for (; !rs.eof(); rs.moveNext()) {
            // Any differing key ends the search: for key "ab", rows "AB" and "ab" go to accept,
            // and a following "ac" parks the recordset.
            for (std::size_t i = 0; i < keys.size(); ++i)
                if (!SameKeyNoCase(rs.field(keyFields[i]).text(), keys[i])) {
                    ParkPastEnd(rs);
                    return false;
                }
            if (accept()) return true;
        }
        // The loop ran off the last row, so no parking is needed.
        return false;
    }
    ParkPastEnd(rs);
    return false;
}

}  // namespace quotiva
