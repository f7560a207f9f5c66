#include "model/KeywordScan.h"

#include <algorithm>
#include <cstring>
#include <future>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char Other(char folded) { return (folded >= 'A' && folded <= 'Z') ? static_cast<char>(folded - 'A' + 'a') : folded; }

struct TKeyword {
    std::string_view text;
    char first, firstOther, last, lastOther;
    explicit TKeyword(std::string_view keyword)
        : text(keyword), first(Fold(keyword.front())), firstOther(Other(first)), last(Fold(keyword.back())), lastOther(Other(last)) {}
    bool At(const char* p) const {
        for (size_t i = 0; i < text.size(); ++i)
            if (Fold(p[i]) != Fold(text[i])) return false;
        return true;
    }
};

// Calls found(position) for each place in [begin, end) where the keyword starts, in order, until
// found answers a position to go on from.
template <typename Found>
void ForEachMatch(const TKeyword& keyword, const char* begin, const char* end, Found&& found) {
    const size_t m = keyword.text.size();
    if (static_cast<size_t>(end - begin) < m) return;
    const char* const lastStart = end - m;  // the last place a match can start
    const char* at = begin;
#if defined(__SSE2__)
    // A candidate has the keyword's first and last letters in place; only candidates are compared whole.
    const __m128i first = _mm_set1_epi8(keyword.first), firstOther = _mm_set1_epi8(keyword.firstOther);
    const __m128i last = _mm_set1_epi8(keyword.last), lastOther = _mm_set1_epi8(keyword.lastOther);
    while (at + 16 <= lastStart + 1) {
        const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + m - 1));
        const __m128i heads = _mm_or_si128(_mm_cmpeq_epi8(head, first), _mm_cmpeq_epi8(head, firstOther));
        const __m128i tails = _mm_or_si128(_mm_cmpeq_epi8(tail, last), _mm_cmpeq_epi8(tail, lastOther));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(heads, tails)));
        const char* next = at + 16;
        while (mask) {
            const char* candidate = at + __builtin_ctz(mask);
            mask &= mask - 1;
            if (!keyword.At(candidate)) continue;
            const char* resume = found(candidate);
            if (resume >= next) {
                next = resume;
                break;
            }
            // Matches before `resume` are of the same row: skip them.
            while (mask && at + __builtin_ctz(mask) < resume) mask &= mask - 1;
        }
        at = next;
    }
#endif
    while (at <= lastStart) {
        if (keyword.At(at)) {
            const char* resume = found(at);
            at = std::max(resume, at + 1);
        } else {
            ++at;
        }
    }
}

// Marks the rows [first, last) whose bytes lie in ascending order, one after another.
void ScanRun(const TKeyword& keyword, std::span<const TIndexRow> rows, size_t first, size_t last, int title, int description,
             uint8_t* marks) {
    if (first >= last) return;
    size_t row = first;
    const char* begin = rows[first].Data();
    const char* end = rows[last - 1].Data() + rows[last - 1].Bytes();
    ForEachMatch(keyword, begin, end, [&](const char* match) -> const char* {
        while (row < last && rows[row].Data() + rows[row].Bytes() <= match) ++row;
        if (row == last || match < rows[row].Data()) return match + 1;  // between records
        const TIndexRow& r = rows[row];
        const char* recordEnd = r.Data() + r.Bytes();
        // A line's LF after its CR belongs to no value.
        if (*match == '\n' && match > r.Data() && match[-1] == '\r') return match + 1;
        // The value the match lies in: the lines before it are counted.
        int value = 0;
        for (const char* line = r.Data();;) {
            const void* cr = std::memchr(line, '\r', static_cast<size_t>(recordEnd - line));
            const char* lineEnd = cr ? static_cast<const char*>(cr) : recordEnd;
            if (match < lineEnd) break;
            line = lineEnd + 1;
            if (line < recordEnd && *line == '\n') ++line;
            ++value;
        }
        if (value == title) marks[row] |= 1;
        if (value == description) marks[row] |= 2;
        // Once the row holds the keyword in both, its later matches change nothing.
        return marks[row] == 3 || (description < 0 && marks[row] & 1) || (title < 0 && marks[row] & 2) ? recordEnd : match + 1;
    });
}

}  // namespace

TKeywordScan ScanKeyword(std::string_view keyword, std::span<const TIndexRow> rows, int title, int description) {
    TKeywordScan scan;
    TKeywordMarks& marks = scan.Marks;
    marks.assign(rows.size(), 0);
    // A value holds no CR: a keyword with one is in none.
    if (keyword.empty() || keyword.find('\r') != std::string_view::npos) return scan;
    const TKeyword word(keyword);
    // Runs of rows of one text, each record followed by the next one's after its closing line
    // (a TAB and CR LF or CR), are scanned whole; any other row on its own.
    auto follows = [&rows](size_t r) {
        const TIndexRow& previous = rows[r - 1];
        const ptrdiff_t gap = rows[r].Data() - (previous.Data() + previous.Bytes());
        return previous.InText() && rows[r].InText() && (gap == 2 || gap == 3);
    };
    std::vector<std::pair<size_t, size_t>> runs;
    size_t shortest = SIZE_MAX;
    for (size_t r = 0; r < rows.size();) {
        shortest = std::min(shortest, rows[r].size());
        size_t end = r + 1;
        for (; end < rows.size() && follows(end); ++end) shortest = std::min(shortest, rows[end].size());
        runs.emplace_back(r, end);
        r = end;
    }
    scan.ShortestRow = rows.empty() ? 0 : shortest;
    for (const auto& [first, last] : runs) {
        // A long run is split between the two cores at a row.
        const size_t middle = last - first > 65536 ? first + (last - first) / 2 : last;
        auto other = middle < last ? std::async(std::launch::async, [&, middle, last = last] {
            ScanRun(word, rows, middle, last, title, description, marks.data());
        })
                                   : std::future<void>();
        ScanRun(word, rows, first, middle, title, description, marks.data());
        if (other.valid()) other.get();
    }
    return scan;
}
