#include "tariffdata/query_recordset.h"

#include "tariffdata/data_error.h"

namespace quotiva {

void QueryRecordset::moveNext() {
    if (eof()) throw DataError(kErrNoCurrentRecord, "No current record.");
    ++cur_;
}

void QueryRecordset::moveLast() {
    if (rows_.empty()) throw DataError(kErrNoCurrentRecord, "No current record.");
    cur_ = rows_.size() - 1;
}

Value QueryRecordset::field(int position) const {
    if (eof()) throw DataError(kErrNoCurrentRecord, "No current record.");
    if (position < 0 || position >= fieldCount())
        throw DataError(kErrNoSuchField, "Item not found in this collection.");
    return rows_[cur_][static_cast<std::size_t>(position)];
}

Value QueryRecordset::field(const std::string& name) const {
    for (int i = 0; i < fieldCount(); ++i)
        if (EqualsNoCase(names_[static_cast<std::size_t>(i)], name)) return field(i);
    throw DataError(kErrNoSuchField, "Item not found in this collection.");
}

}  // namespace quotiva
