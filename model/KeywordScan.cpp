#include "model/KeywordScan.h"

#include "platform/ParallelWork.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A run of rows this long or longer is scanned on every core.
constexpr size_t kPartsFrom = 65536;

char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

struct TKeyword {
    std::string_view text;
    size_t middle;  // a third letter a candidate must have in place, besides the first and last
    explicit TKeyword(std::string_view keyword) : text(keyword), middle(keyword.size() / 2) {}
    bool At(const char* p) const {
        for (size_t i = 0; i < text.size(); ++i)
            if (Fold(p[i]) != Fold(text[i])) return false;
        return true;
    }
    // A byte with bit 5 set matches the keyword's letter at `i` in either case; other bytes may
    // match too (a candidate is compared whole), but no place the keyword starts is passed over.
    char Loose(size_t i) const { return static_cast<char>(text[i] | 0x20); }
};

// Takes the candidates of the 32 places from `at`, set in `mask`: answers where the scan goes
// on, `at + 32` unless found answered a position beyond.
template <typename Found>
const char* TakeCandidates(const TKeyword& keyword, const char* at, uint32_t mask, Found& found) {
    const char* next = at + 32;
    while (mask) {
        const char* candidate = at + __builtin_ctz(mask);
        mask &= mask - 1;
        if (!keyword.At(candidate)) continue;
        const char* resume = found(candidate);
        if (resume >= next) return resume;
        // Matches before `resume` are of the same row: skip them.
        while (mask && at + __builtin_ctz(mask) < resume) mask &= mask - 1;
    }
    return next;
}

#if defined(__SSE2__)
// The candidates are the places with the keyword's first, middle and last letters, in either
// case, in place; they are found 32 places a step.
template <typename Found>
const char* ScanSse2(const TKeyword& keyword, const char* at, const char* lastStart, Found& found) {
    const size_t m = keyword.text.size();
    const __m128i loose = _mm_set1_epi8(0x20);
    const __m128i first = _mm_set1_epi8(keyword.Loose(0)), middle = _mm_set1_epi8(keyword.Loose(keyword.middle)),
                  last = _mm_set1_epi8(keyword.Loose(m - 1));
    auto places = [&](const char* p, const __m128i& letter) {
        return _mm_cmpeq_epi8(_mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), loose), letter);
    };
    while (at + 32 <= lastStart + 1) {
        uint32_t mask = 0;
        for (int half = 0; half < 2; ++half) {
            const char* p = at + 16 * half;
            const __m128i all = _mm_and_si128(_mm_and_si128(places(p, first), places(p + keyword.middle, middle)),
                                              places(p + m - 1, last));
            mask |= static_cast<uint32_t>(_mm_movemask_epi8(all)) << (16 * half);
        }
        at = mask ? TakeCandidates(keyword, at, mask, found) : at + 32;
    }
    return at;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define DISCBROWSER_WIDE_VECTORS 1
// The same with 32-byte vectors, on processors that have them.
template <typename Found>
__attribute__((target("avx2"))) const char* ScanAvx2(const TKeyword& keyword, const char* at, const char* lastStart,
                                                     Found& found) {
    const size_t m = keyword.text.size();
    const __m256i loose = _mm256_set1_epi8(0x20);
    const __m256i first = _mm256_set1_epi8(keyword.Loose(0)), middle = _mm256_set1_epi8(keyword.Loose(keyword.middle)),
                  last = _mm256_set1_epi8(keyword.Loose(m - 1));
    while (at + 32 <= lastStart + 1) {
        const __m256i heads = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), loose);
        const __m256i middles =
            _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + keyword.middle)), loose);
        const __m256i tails = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + m - 1)), loose);
        const __m256i all =
            _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi8(heads, first), _mm256_cmpeq_epi8(middles, middle)),
                             _mm256_cmpeq_epi8(tails, last));
        const auto mask = static_cast<uint32_t>(_mm256_movemask_epi8(all));
        at = mask ? TakeCandidates(keyword, at, mask, found) : at + 32;
    }
    return at;
}

bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool wideVectors = HasAvx2();
#endif

// Calls found(position) for each place in [begin, end) where the keyword starts, in order, until
// found answers a position to go on from.
template <typename Found>
void ForEachMatch(const TKeyword& keyword, const char* begin, const char* end, Found&& found) {
    const size_t m = keyword.text.size();
    if (static_cast<size_t>(end - begin) < m) return;
    const char* const lastStart = end - m;  // the last place a match can start
    const char* at = begin;
#if defined(DISCBROWSER_WIDE_VECTORS)
    if (wideVectors) at = ScanAvx2(keyword, at, lastStart, found);
#endif
#if defined(__SSE2__)
    at = ScanSse2(keyword, at, lastStart, found);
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
void ScanRun(const TKeyword& keyword, std::span<const TIndexRow> rows, size_t first, size_t last, int title,
             int description, uint8_t* marks) {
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
        return marks[row] == 3 || (description < 0 && marks[row] & 1) || (title < 0 && marks[row] & 2) ? recordEnd
                                                                                                       : match + 1;
    });
}

}  // namespace

bool UseWideVectors(bool use) {
#if defined(DISCBROWSER_WIDE_VECTORS)
    const bool was = wideVectors;
    wideVectors = use && HasAvx2();
    return was;
#else
    (void)use;
    return false;
#endif
}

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
        // A long run is shared among the cores at rows.
        ForEachPart(last - first, kPartsFrom, [&, first = first](size_t begin, size_t end) {
            ScanRun(word, rows, first + begin, first + end, title, description, marks.data());
        });
    }
    return scan;
}
