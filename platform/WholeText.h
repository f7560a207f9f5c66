#pragma once
// A text file read whole, for tables too large to read line by line, with the same rules as
// TTextReader: CR or CR LF ends a line, a lone LF stays in the text, byte 0x1A ends the text.

#include "platform/LargeMemory.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct TWholeText {
    TLargeBuffer Bytes;
    size_t Size = 0;
    bool Opened = false;
    bool Missing = false;  // there is no file of that name
    // The system's message when opening or reading failed. After a read error the text holds
    // what was read before it, up to its last line end: a line cut by the error is not text.
    QString Error;
};

// Only a regular file of at most `sizeLimit` bytes is read; larger, it is an error.
TWholeText ReadWholeText(const QString& fileName, qint64 sizeLimit);

// Calls line(begin, end) with the offsets of each line of the text, its end left out. The last
// line may lack its end; a text that stops right after a line end has no further line.
template <typename Line>
void ForEachLine(const char* text, size_t size, Line&& line) {
    size_t lineStart = 0;
    auto lineEnd = [&](size_t at) {
        line(lineStart, at);
        lineStart = at + 1;
        if (lineStart < size && text[lineStart] == '\n') ++lineStart;
    };
    size_t i = 0;
#if defined(__SSE2__)
    // Line ends are found 64 bytes at a time: a mask of the CRs, then its set bits.
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 64 <= size; i += 64) {
        auto crs = [&](size_t at) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr))));
        };
        uint64_t mask = crs(i) | crs(i + 16) << 16 | crs(i + 32) << 32 | crs(i + 48) << 48;
        while (mask) {
            lineEnd(i + static_cast<size_t>(__builtin_ctzll(mask)));
            mask &= mask - 1;
        }
    }
#endif
    for (; i < size; ++i)
        if (text[i] == '\r') lineEnd(i);
    if (lineStart < size) line(lineStart, size);
}
