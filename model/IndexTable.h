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

// Distinct values under the catalogue's comparison (letter case ignored, accents kept), in the
// order they were first met. Checking a value costs a hash lookup, not a scan of the list; a
// value repeating the one before costs a comparison.
class TDistinctValues {
public:
    // Adds the value unless an equal one is there; true when it was added.
    bool Add(std::string_view value);
    const std::vector<std::string>& Values() const { return values_; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    // Exact values met, found without making a string: most repeat byte for byte.
    std::unordered_set<std::string, Hash, std::equal_to<>> seenBytes_;
    std::unordered_set<std::string> seenKeys_;  // collation keys of the values kept
    std::vector<std::string> values_;
    std::string last_;  // the value checked last, already among those met
    bool hasLast_ = false;
};

using TIndexRows = std::vector<TIndexRow, TLargeAllocator<TIndexRow>>;

// One column's value in each row as the rows were read, so that a sort, a filter or a count by
// that column need not read the rows' bytes again: each spelling met, byte for byte, once, and
// for each row the number of its spelling. Neighbouring rows mostly share a spelling: a repeat
// costs a comparison.
class TRowSpellings {
public:
    // Notes the next row's value.
    void Add(std::string_view value);
    void Reserve(size_t rows) { ofRow_.reserve(rows); }
    // Whether exactly `rows` rows are noted: the notes then stand for those rows' values.
    bool Cover(size_t rows) const { return ofRow_.size() == rows; }
    size_t Rows() const { return ofRow_.size(); }
    uint32_t IdOf(size_t row) const { return ofRow_[row]; }
    std::string_view Of(size_t row) const { return texts_[ofRow_[row]]; }
    // The spellings, by number; and the number of a spelling, -1 when it was never met.
    const std::vector<std::string>& Texts() const { return texts_; }
    int64_t Find(std::string_view value) const;
    // Notes the rows another noted after these.
    void Append(const TRowSpellings& later);
    // Keeps the notes of the first `rows` rows.
    void Truncate(size_t rows) { ofRow_.resize(std::min(rows, ofRow_.size())); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    uint32_t Id(std::string_view value);
    std::vector<std::string> texts_;
    std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> ids_;
    std::vector<uint32_t, TLargeAllocator<uint32_t>> ofRow_;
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
