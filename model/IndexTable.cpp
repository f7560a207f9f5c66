#include "model/IndexTable.h"

#include "platform/Collation.h"
#include "platform/Exceptions.h"

TIndexRow::TIndexRow(std::initializer_list<std::string_view> values) {
    for (std::string_view value : values) Append(value);
}

TIndexRow::TIndexRow(const std::vector<std::string>& values) {
    size_t bytes = 0;
    for (const std::string& value : values) bytes += value.size();
    Reserve(values.size(), bytes);
    for (const std::string& value : values) Append(value);
}

void TIndexRow::Reserve(size_t values, size_t bytes) {
    ends_.reserve(values);
    bytes_.reserve(bytes);
}

void TIndexRow::Append(std::string_view value) {
    bytes_.append(value);
    ends_.push_back(bytes_.size());
}

std::string_view TIndexRow::operator[](size_t index) const {
    const size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(begin, ends_[index] - begin);
}

bool TDistinctValues::Add(std::string_view value) {
    if (seenBytes_.find(value) != seenBytes_.end()) return false;
    seenBytes_.emplace(value);
    if (!seenKeys_.insert(CollationKey(value)).second) return false;
    values_.emplace_back(value);
    return true;
}

int ColumnIndex(const std::vector<std::string>& columns, std::string_view name) {
    for (size_t i = 0; i < columns.size(); ++i)
        if (SameText(columns[i], name)) return static_cast<int>(i);
    return -1;
}

std::string_view ValueAt(const TIndexRow& row, int position) {
    if (position < 0 || static_cast<size_t>(position) >= row.size()) throw EListError(position);
    return row[static_cast<size_t>(position)];
}
