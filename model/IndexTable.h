#pragma once
// The multi-disc index: every record of the index file in file order, its field names, and
// the distinct disc numbers and categories that the filter boxes offer.

#include "platform/LargeMemory.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// Bytes that index rows view, with where each value lies in them. A large index holds millions
// of values: they stay where the file put them, not in a string each. Spans are offsets from
// the first byte of their record, a begin and an end per value.
struct TIndexText {
    TLargeBuffer Bytes;
    size_t Size = 0;
    std::vector<uint32_t, TLargeAllocator<uint32_t>> Spans;
};

// One record of the index: its values, viewed in a text that the row or its table keeps.
class TIndexRow {
public:
    TIndexRow() = default;
    TIndexRow(std::initializer_list<std::string_view> values);
    explicit TIndexRow(const std::vector<std::string>& values);
    // A row over `count` values of `text` whose spans start at `firstSpan`, measured from the
    // byte at `base`. The caller keeps the text as long as the row.
    static TIndexRow View(const TIndexText& text, size_t base, size_t firstSpan, uint32_t count);

    size_t size() const { return count_; }
    std::string_view operator[](size_t index) const {
        const uint32_t* span = text_->Spans.data() + firstSpan_ + 2 * index;
        return {text_->Bytes.get() + base_ + span[0], static_cast<size_t>(span[1] - span[0])};
    }

private:
    void Own(const std::vector<std::string_view>& values);

    const TIndexText* text_ = nullptr;
    size_t base_ = 0;
    size_t firstSpan_ = 0;
    uint32_t count_ = 0;
    std::shared_ptr<const TIndexText> owned_;  // a row made on its own keeps its text
};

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

struct TIndexTable {
    std::vector<std::string> Columns;
    TIndexRows Rows;
    TDistinctValues Discs;
    TDistinctValues Categories;
    // The texts the loaded rows view, kept as long as the table (and shared with its copies).
    std::vector<std::shared_ptr<const TIndexText>> Texts;
};

// The position of the first column of that name, compared without regard to case; -1 when
// there is none.
int ColumnIndex(const std::vector<std::string>& columns, std::string_view name);

// The row's value at the position; raises the list index error for a position outside it.
std::string_view ValueAt(const TIndexRow& row, int position);
