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
    // The bytes after the end-of-file mark 0x1A, which the text ends at; 0 without a mark.
    qint64 BytesAfterMark = 0;
};

// Only a regular file of at most `sizeLimit` bytes is read; larger, it is an error.
TWholeText ReadWholeText(const QString& fileName, qint64 sizeLimit);

// Calls line(begin, end) with the offsets of each line of the text, its end left out, and
// answers where the text ends: at its end-of-file mark 0x1A, or at `size`. The last line may
// lack its end; a text that stops right after a line end has no further line.
template <typename Line>
size_t ForEachLine(const char* text, size_t size, Line&& line) {
    size_t lineStart = 0;
    auto lineEnd = [&](size_t at) {
        line(lineStart, at);
        lineStart = at + 1;
        if (lineStart < size && text[lineStart] == '\n') ++lineStart;
    };
    size_t i = 0;
#if defined(__SSE2__)
    // Line ends and the mark are found 64 bytes at a time, in the one pass over the text: a mask
    // of the CRs, then its set bits.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i mark = _mm_set1_epi8(0x1A);
    for (; i + 64 <= size; i += 64) {
        uint64_t crs = 0, marks = 0;
        _mm_prefetch(text + i + 1024, _MM_HINT_T0);
        for (size_t part = 0; part < 4; ++part) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + 16 * part));
            crs |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr))))
                   << (16 * part);
            marks |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, mark))))
                     << (16 * part);
        }
        if (marks) crs &= (marks & (~marks + 1)) - 1;  // the line ends before the mark
        while (crs) {
            lineEnd(i + static_cast<size_t>(__builtin_ctzll(crs)));
            crs &= crs - 1;
        }
        if (marks) {
            size = i + static_cast<size_t>(__builtin_ctzll(marks));
            i = size;
            break;
        }
    }
#endif
    for (; i < size; ++i) {
        if (text[i] == 0x1A) {
            size = i;
            break;
        }
        if (text[i] == '\r') lineEnd(i);
    }
    if (lineStart < size) line(lineStart, size);
    return size;
}
