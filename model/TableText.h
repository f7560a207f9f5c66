#pragma once
// A table file's text held in memory, and the records that view it.

#include "platform/LargeMemory.h"
#include "platform/MappedFile.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The bytes of a table file that its records view: mapped, or read into memory. A large table
// holds millions of values: they stay where the file put them, found in their record when they
// are asked for, with no string and no span of their own.
struct TTableText {
    const char* Data = nullptr;
    size_t Size = 0;
    TLargeBuffer Bytes;                    // the bytes, when they were read
    std::unique_ptr<TMappedFile> Mapping;  // or the file, when it was mapped
};

// One record of a table (a row of the index, a program's values): its value lines in a text that
// the row or its owner keeps. A value is a line of the record: CR or CR LF ends it, a lone LF
// stays in it.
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
        return LineAt(at, end);
    }

    // The start of the line after the one at `at`, in a record ending at `end`; and the line at
    // `at`, its end left out.
    static const char* NextLine(const char* at, const char* end) {
        const void* cr = std::memchr(at, '\r', static_cast<size_t>(end - at));
        if (!cr) return end;
        at = static_cast<const char*>(cr) + 1;
        return at < end && *at == '\n' ? at + 1 : at;
    }
    static std::string_view LineAt(const char* at, const char* end) {
        const void* cr = std::memchr(at, '\r', static_cast<size_t>(end - at));
        return {at, static_cast<size_t>((cr ? static_cast<const char*>(cr) : end) - at)};
    }

private:
    void Own(const std::vector<std::string_view>& values);

    static constexpr uint32_t kInText = 0x80000000u;  // a record holds fewer values than this
    const char* data_ = nullptr;
    uint32_t size_ = 0;
    uint32_t count_ = 0;
};
