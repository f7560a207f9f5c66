#pragma once
// The multi-disc index: every record of the index file in file order, its field names, and
// the distinct disc numbers and categories that the filter boxes offer.

#include "platform/LargeMemory.h"
#include "platform/MappedFile.h"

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

// The bytes index rows view: the index file mapped where the system can, its bytes read into
// memory otherwise. A large index holds millions of values: they stay where the file put them,
// found in their record when they are asked for, with no string and no span of their own.
struct TIndexText {
    const char* Data = nullptr;
    size_t Size = 0;
    TLargeBuffer Bytes;                    // the bytes, when they were read
    std::unique_ptr<TMappedFile> Mapping;  // or the file, when it was mapped
};

// One record of the index: its value lines in a text that the row or its table keeps. A value
// is a line of the record: CR or CR LF ends it, a lone LF stays in it.
class TIndexRow {
public:
    TIndexRow() = default;
    // A row of its own values, kept for as long as the program runs (tests and tools make them).
    TIndexRow(std::initializer_list<std::string_view> values);
    explicit TIndexRow(const std::vector<std::string>& values);
    // A row over `count` value lines that start at `record` and end before `record + size`. The
    // caller keeps the text as long as the row.
    static TIndexRow View(const char* record, uint32_t size, uint32_t count) {
        TIndexRow row;
        row.data_ = record;
        row.size_ = size;
        row.count_ = count | kInText;
        return row;
    }

    size_t size() const { return count_ & ~kInText; }
    // Whether the row lies in a text read from a file, where the bytes up to the next record are
    // the text's too.
    bool InText() const { return count_ & kInText; }
    // The record's bytes: its value lines with their line ends.
    const char* Data() const { return data_; }
    size_t Bytes() const { return size_; }
    std::string_view operator[](size_t index) const {
        const char* at = data_;
        const char* const end = data_ + size_;
        for (size_t i = 0; i < index; ++i) at = NextLine(at, end);
        const void* cr = std::memchr(at, '\r', static_cast<size_t>(end - at));
        return {at, static_cast<size_t>((cr ? static_cast<const char*>(cr) : end) - at)};
    }

private:
    static const char* NextLine(const char* at, const char* end) {
        const void* cr = std::memchr(at, '\r', static_cast<size_t>(end - at));
        if (!cr) return end;
        at = static_cast<const char*>(cr) + 1;
        return at < end && *at == '\n' ? at + 1 : at;
    }
    void Own(const std::vector<std::string_view>& values);

    static constexpr uint32_t kInText = 0x80000000u;  // a record holds fewer values than this
    const char* data_ = nullptr;
    uint32_t size_ = 0;
    uint32_t count_ = 0;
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
    std::vector<std::shared_ptr<const TIndexText>> Texts;
};

// The position of the first column of that name, compared without regard to case; -1 when
// there is none.
int ColumnIndex(const std::vector<std::string>& columns, std::string_view name);

// The row's value at the position; raises the list index error for a position outside it.
std::string_view ValueAt(const TIndexRow& row, int position);
