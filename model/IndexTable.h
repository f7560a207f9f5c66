#pragma once
// The multi-disc index: every record of the index file in file order, its field names, and
// the distinct disc numbers and categories that the filter boxes offer.

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// One record of the index. A large index holds millions of values: they are kept back to back
// in one buffer per record, not as a string each.
class TIndexRow {
public:
    TIndexRow() = default;
    TIndexRow(std::initializer_list<std::string_view> values);
    explicit TIndexRow(const std::vector<std::string>& values);

    void Reserve(size_t values, size_t bytes);
    void Append(std::string_view value);
    size_t size() const { return ends_.size(); }
    std::string_view operator[](size_t index) const;
    // The bytes of all values, for sizing the next record like this one.
    size_t Bytes() const { return bytes_.size(); }

private:
    std::string bytes_;
    std::vector<size_t> ends_;
};

// Distinct values under the catalogue's comparison (letter case ignored, accents kept), in the
// order they were first met. Checking a value costs a hash lookup, not a scan of the list.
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
    std::unordered_set<std::string> seenKeys_;   // collation keys of the values kept
    std::vector<std::string> values_;
};

struct TIndexTable {
    std::vector<std::string> Columns;
    std::vector<TIndexRow> Rows;
    TDistinctValues Discs;
    TDistinctValues Categories;
};

// The position of the first column of that name, compared without regard to case; -1 when
// there is none.
int ColumnIndex(const std::vector<std::string>& columns, std::string_view name);

// The row's value at the position; raises the list index error for a position outside it.
std::string_view ValueAt(const TIndexRow& row, int position);
