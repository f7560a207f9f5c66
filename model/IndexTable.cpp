#include "model/IndexTable.h"

#include "platform/Collation.h"
#include "platform/Exceptions.h"

#include <cstring>

bool TDistinctValues::Add(std::string_view value) {
    if (hasLast_ && value == last_) return false;
    last_.assign(value);
    hasLast_ = true;
    if (seenBytes_.find(value) != seenBytes_.end()) return false;
    seenBytes_.emplace(value);
    if (!seenKeys_.insert(CollationKey(value)).second) return false;
    values_.emplace_back(value);
    return true;
}

uint32_t TRowSpellings::Id(std::string_view value) {
    const auto found = ids_.find(value);
    if (found != ids_.end()) return found->second;
    const auto id = static_cast<uint32_t>(texts_.size());
    texts_.emplace_back(value);
    ids_.emplace(texts_.back(), id);
    return id;
}

void TRowSpellings::Add(std::string_view value) {
    if (!ofRow_.empty() && texts_[ofRow_.back()] == value) {
        ofRow_.push_back(ofRow_.back());
        return;
    }
    ofRow_.push_back(Id(value));
}

int64_t TRowSpellings::Find(std::string_view value) const {
    const auto found = ids_.find(value);
    return found == ids_.end() ? -1 : found->second;
}

void TRowSpellings::Append(const TRowSpellings& later) {
    std::vector<uint32_t> ids(later.texts_.size());
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = Id(later.texts_[i]);
    const size_t first = ofRow_.size();
    ofRow_.resize(first + later.ofRow_.size());
    for (size_t r = 0; r < later.ofRow_.size(); ++r) ofRow_[first + r] = ids[later.ofRow_[r]];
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
