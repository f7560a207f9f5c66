#pragma once
// The multi-disc index: every record of the index file in file order, its field names, and
// the distinct disc numbers and categories that the filter boxes offer.

#include "model/TableText.h"
#include "platform/LargeMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Values longer than this that lie in a text the table keeps are viewed there, never copied: a
// damaged or hostile index may hold a value of gigabytes, and every list that notes it would
// otherwise hold a copy of its own.
constexpr size_t kViewedValueLength = 4096;

// A value noted by a list: a copy of its bytes, or a view of a long one that lies in a text the
// table keeps (and shares with its copies).
class THeldValue {
public:
    THeldValue(std::string_view value, bool inKeptText) {
        if (inKeptText && value.size() > kViewedValueLength) {
            view_ = value;
        } else {
            copy_.assign(value);
        }
    }
    std::string_view View() const { return view_.empty() ? std::string_view(copy_) : view_; }
    // Whether it views the kept text.
    bool Viewed() const { return !view_.empty(); }

private:
    std::string copy_;
    std::string_view view_;
};

// Distinct values under the catalogue's comparison (letter case ignored, accents kept), in the
// order they were first met. Checking a value costs a hash lookup, not a scan of the list; a
// value repeating the one before costs a comparison.
class TDistinctValues {
public:
    // Adds the value unless an equal one is there; true when it was added. With `inKeptText` the
    // value's bytes lie in a text the table keeps as long as this list and its copies: a long
    // value is then viewed rather than copied.
    bool Add(std::string_view value, bool inKeptText = false);
    // The distinct values, in the order first met.
    std::vector<std::string_view> Values() const;
    size_t Count() const { return kept_.size(); }
    // Adds the distinct values of another list over the same table's texts, in their order.
    void Append(const TDistinctValues& later);

private:
    // Every spelling met, byte for byte, once, found by its hash without making a string: most
    // values repeat byte for byte.
    std::vector<THeldValue> met_;
    std::unordered_multimap<size_t, uint32_t> metByHash_;
    std::unordered_set<std::string> seenKeys_;  // collation keys of the values kept
    std::vector<uint32_t> kept_;                // the spellings kept as distinct values
    int64_t last_ = -1;                         // the spelling checked last
};

using TIndexRows = TLargeVector<TIndexRow>;

// One column's value in each row as the rows were read, so that a sort, a filter or a count by
// that column need not read the rows' bytes again: each spelling met, byte for byte, once, and
// for each row the number of its spelling. Neighbouring rows mostly share a spelling: a repeat
// costs a comparison.
class TRowSpellings {
public:
    // Notes the next row's value; `inKeptText` as for TDistinctValues::Add.
    void Add(std::string_view value, bool inKeptText = false);
    void Reserve(size_t rows) { ofRow_.reserve(rows); }
    // Whether exactly `rows` rows are noted: the notes then stand for those rows' values.
    bool Cover(size_t rows) const { return ofRow_.size() == rows; }
    size_t Rows() const { return ofRow_.size(); }
    uint32_t IdOf(size_t row) const { return ofRow_[row]; }
    std::string_view Of(size_t row) const { return texts_[ofRow_[row]].View(); }
    // The spellings, by number; and the number of a spelling, -1 when it was never met.
    size_t Count() const { return texts_.size(); }
    std::string_view Text(uint32_t id) const { return texts_[id].View(); }
    int64_t Find(std::string_view value) const;
    // Notes the rows another noted after these.
    void Append(const TRowSpellings& later);
    // Keeps the notes of the first `rows` rows.
    void Truncate(size_t rows) { ofRow_.resize(std::min(rows, ofRow_.size())); }

private:
    uint32_t Id(std::string_view value, bool inKeptText);
    std::vector<THeldValue> texts_;
    std::unordered_multimap<size_t, uint32_t> ids_;  // by the spelling's hash
    TLargeVector<uint32_t> ofRow_;
};

struct TIndexTable {
    std::vector<std::string> Columns;
    TIndexRows Rows;
    TDistinctValues Discs;
    TDistinctValues Categories;
    // Each row's "cd" and "category" as read; rows made otherwise are not noted.
    TRowSpellings DiscSpellings;
    TRowSpellings CategorySpellings;
    // The texts the loaded rows view, kept as long as the table (and shared with its copies).
    std::vector<std::shared_ptr<const TTableText>> Texts;
};

// The position of the first column of that name, compared without regard to case; -1 when
// there is none.
int ColumnIndex(const std::vector<std::string>& columns, std::string_view name);

// The row's value at the position; raises the list index error for a position outside it.
std::string_view ValueAt(const TIndexRow& row, int position);
