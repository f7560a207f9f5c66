/*
 * Gives repeated column values small numbers, so that rows can share one stored spelling. Both
 * lists find a value by its hash and then compare the bytes, since different values may share a
 * hash, and both try the latest value first. One list records a number for each row; the other
 * also picks out the first of the spellings that collate alike. Append must be called in row order
 * to keep first-met order.
 */
#include "model/IndexTable.h"

#include "platform/Collation.h"
#include "platform/Exceptions.h"

#include <cstring>

namespace {

size_t ValueHash(std::string_view value) { return std::hash<std::string_view>()(value); }

}  // namespace

// A new spelling is stored even when it is not kept: after "Games", "GAMES" becomes number 1 in
// met_ but its key is taken, so the answer is false and its repeats need no new key.
bool TDistinctValues::Add(std::string_view value, bool inKeptText) {
    if (last_ >= 0 && met_[static_cast<size_t>(last_)].View() == value) return false;
    const size_t hash = ValueHash(value);
    for (auto [at, end] = metByHash_.equal_range(hash); at != end; ++at) {
        if (met_[at->second].View() == value) {
            last_ = at->second;
            return false;
        }
    }
    const auto number = static_cast<uint32_t>(met_.size());
    met_.emplace_back(value, inKeptText);
    metByHash_.emplace(hash, number);
    last_ = number;
    // A value beyond the collation's length equals no other spelling under the comparison; it is
    // never keyed whole.
    if (!BeyondCollation(value) && !seenKeys_.insert(CollationKey(value)).second) return false;
    kept_.push_back(number);
    return true;
}

// The views point into this list's storage, so a later Add can invalidate them.
std::vector<std::string_view> TDistinctValues::Values() const {
    std::vector<std::string_view> values;
    values.reserve(kept_.size());
    for (const uint32_t number : kept_) values.push_back(met_[number].View());
    return values;
}

void TDistinctValues::Append(const TDistinctValues& later) {
    for (const uint32_t number : later.kept_) Add(later.met_[number].View(), later.met_[number].Viewed());
}

uint32_t TRowSpellings::Id(std::string_view value, bool inKeptText) {
    const size_t hash = ValueHash(value);
    for (auto [at, end] = ids_.equal_range(hash); at != end; ++at)
        if (texts_[at->second].View() == value) return at->second;
    const auto id = static_cast<uint32_t>(texts_.size());
    texts_.emplace_back(value, inKeptText);
    ids_.emplace(hash, id);
    return id;
}

void TRowSpellings::Add(std::string_view value, bool inKeptText) {
    if (!ofRow_.empty() && texts_[ofRow_.back()].View() == value) {
        ofRow_.push_back(ofRow_.back());
        return;
    }
    ofRow_.push_back(Id(value, inKeptText));
}

int64_t TRowSpellings::Find(std::string_view value) const {
    const size_t hash = ValueHash(value);
    for (auto [at, end] = ids_.equal_range(hash); at != end; ++at)
        if (texts_[at->second].View() == value) return at->second;
    return -1;
}

// The other list's numbers mean nothing here, so they are translated first. With "1", "2" here and
// "2", "1" there, ids is {1, 0} and its rows 0, 0, 1 become 1, 1, 0.
void TRowSpellings::Append(const TRowSpellings& later) {
    std::vector<uint32_t> ids(later.texts_.size());
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = Id(later.texts_[i].View(), later.texts_[i].Viewed());
    const size_t first = ofRow_.size();
    ofRow_.resize(first + later.ofRow_.size());
    for (size_t r = 0; r < later.ofRow_.size(); ++r) ofRow_[first + r] = ids[later.ofRow_[r]];
}

int ColumnIndex(const std::vector<std::string>& columns, std::string_view name) {
    for (size_t i = 0; i < columns.size(); ++i)
        if (SameText(columns[i], name)) return static_cast<int>(i);
    return -1;
}

// A -1 from ColumnIndex for a missing column ends here as the error.
std::string_view ValueAt(const TIndexRow& row, int position) {
    if (position < 0 || static_cast<size_t>(position) >= row.size()) throw EListError(position);
    return row[static_cast<size_t>(position)];
}
