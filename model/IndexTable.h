#pragma once
// The multi-disc index: every record of the index file in file order, its field names, and
// the distinct disc numbers and categories that the filter boxes offer.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

using TIndexRow = std::vector<std::string>;

// Distinct values under the catalogue's comparison (letter case ignored, accents kept), in the
// order they were first met. Checking a value costs a hash lookup, not a scan of the list.
class TDistinctValues {
public:
    // Adds the value unless an equal one is there; true when it was added.
    bool Add(const std::string& value);
    const std::vector<std::string>& Values() const { return values_; }

private:
    std::unordered_set<std::string> seenBytes_;  // exact values met: most repeat byte for byte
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
const std::string& ValueAt(const TIndexRow& row, int position);
