#pragma once
// The keyword search over the index's bytes: instead of looking into every row's title and
// description, the records' bytes are scanned once for the keyword, 32 bytes a step and on
// both cores, and each match is traced to its row and value.

#include "model/IndexTable.h"
#include "platform/LargeMemory.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// For each row: bit 0 when its value at `title` holds the keyword, bit 1 when its value at
// `description` does, with the letters a to z taken as A to Z as ContainsText takes them.
// A row too short for a position has no bit for it. Millions of rows' marks are megabytes: they
// are kept in large memory.
using TKeywordMarks = TLargeVector<uint8_t>;
struct TKeywordScan {
    TKeywordMarks Marks;
    size_t ShortestRow = 0;  // the fewest values a row has, noted on the way (0 when not known)
};
TKeywordScan ScanKeyword(std::string_view keyword, std::span<const TIndexRow> rows, int title, int description);

// Whether the scan takes 32 bytes in one vector, where the processor has such vectors (it takes
// them in two otherwise); answers the setting before. Both ways find the same: tests run both.
bool UseWideVectors(bool use);
