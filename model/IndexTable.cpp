#include "model/IndexTable.h"

#include "platform/Collation.h"
#include "platform/Exceptions.h"

bool TDistinctValues::Add(const std::string& value) {
    if (!seenBytes_.insert(value).second) return false;
    if (!seenKeys_.insert(CollationKey(value)).second) return false;
    values_.push_back(value);
    return true;
}

int ColumnIndex(const std::vector<std::string>& columns, std::string_view name) {
    for (size_t i = 0; i < columns.size(); ++i)
        if (SameText(columns[i], name)) return static_cast<int>(i);
    return -1;
}

const std::string& ValueAt(const TIndexRow& row, int position) {
    if (position < 0 || static_cast<size_t>(position) >= row.size()) throw EListError(position);
    return row[static_cast<size_t>(position)];
}
