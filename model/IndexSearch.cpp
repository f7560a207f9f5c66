#include "model/IndexSearch.h"

#include "model/KeywordScan.h"
#include "model/RunQuickSort.h"
#include "model/TextRanks.h"
#include "platform/Exceptions.h"
#include "platform/LargeMemory.h"
#include "platform/ParallelWork.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// From this many results their sort values are found on every core.
constexpr size_t kPartsFrom = 16384;
// How many results ahead a row's bytes are asked for.
constexpr size_t kFetchAhead = 8;

char FoldAsciiLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool ContainsText(std::string_view keyword, std::string_view text) {
    if (keyword.empty()) return true;
    if (keyword.size() > text.size()) return false;
    // Candidates are found with memchr on the first letter in both cases, then checked whole.
    const char upper = FoldAsciiLetter(keyword[0]);
    const char lower = upper >= 'A' && upper <= 'Z' ? static_cast<char>(upper - 'A' + 'a') : upper;
    const char* at = text.data();
    const char* const last = text.data() + (text.size() - keyword.size());
    auto matchesAt = [&](const char* p) {
        for (size_t i = 1; i < keyword.size(); ++i)
            if (FoldAsciiLetter(p[i]) != FoldAsciiLetter(keyword[i])) return false;
        return true;
    };
    while (at <= last) {
        const size_t span = static_cast<size_t>(last - at) + 1;
        const char* a = static_cast<const char*>(std::memchr(at, upper, span));
        const char* b = lower == upper
                            ? nullptr
                            : static_cast<const char*>(std::memchr(at, lower, a ? static_cast<size_t>(a - at) : span));
        const char* candidate = b ? b : a;
        if (!candidate) return false;
        if (matchesAt(candidate)) return true;
        at = candidate + 1;
    }
    return false;
}

namespace {

// Sorts results[firstNew..] by their rows' values in the sort column in the order the catalogue's
// quicksort leaves them. Sort columns repeat their values (a disc number, a category), so each
// distinct text is ranked once, and the results are sorted by rank, which answers every
// comparison as the texts do. The ranks of an index listed disc by disc come in long stretches,
// which the run-wise quicksort passes over whole.
// The sort column's values are read from the rows, or taken from `spellings` when it notes them.
// With `everyRow`, results[firstNew..] stand for the rows 0, 1, 2 ... in order, whatever they
// hold: the sort writes every one of them, and the list of every row is not read.
void SortResults(std::span<const TIndexRow> rows, int sort, const TRowSpellings* spellings, TSearchResults& results,
                 size_t firstNew, bool everyRow = false) {
    const size_t count = results.size() - firstNew;
    const std::span<TSearchResult> sorted(results.data() + firstNew, count);
    if (count < 2) {
        if (everyRow && count == 1) sorted[0].Row = 0;
        return;
    }
    std::vector<std::string_view> distinct;
    TDistinctTexts numbered;  // the rows' values, numbered: `distinct` views its copies
    TKeyRuns runs;            // by distinct text until ranked
    if (spellings) {
        // Noted spellings are distinct texts already: each is numbered when first met.
        std::vector<uint32_t> numberOf(spellings->Count(), UINT32_MAX);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t row = everyRow ? static_cast<uint32_t>(i) : sorted[i].Row;
            const uint32_t id = spellings->IdOf(row);
            if (numberOf[id] == UINT32_MAX) {
                numberOf[id] = static_cast<uint32_t>(distinct.size());
                distinct.push_back(spellings->Text(id));
            }
            runs.Add(numberOf[id], row);
        }
    } else {
        // The results' rows lie far apart in a large index: each row's bytes are asked for a few
        // results ahead, and every core finds the values and hashes them while they are at hand.
        TLargeVector<std::string_view> texts(count);
        TLargeVector<size_t> hashes(count);
        ForEachPart(count, kPartsFrom, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i) {
                if (i + kFetchAhead < end) __builtin_prefetch(rows[sorted[i + kFetchAhead].Row].Data());
                texts[i] = ValueAt(rows[sorted[i].Row], sort);
                hashes[i] = TextHash(texts[i]);
            }
        });
        numbered = NumberTexts(texts, hashes);
        for (size_t i = 0; i < count; ++i) runs.Add(numbered.OfItem[i], sorted[i].Row);
        distinct = numbered.Texts;
    }
    // Equal texts share a rank, so the quicksort sees the same answers as with the texts.
    const std::vector<uint32_t> rank = RankTexts(distinct);
    for (TKeyRun& run : runs.Runs()) run.Key = rank[run.Key];
    CatalogueQuickSortRuns(runs.Runs(), sorted.begin(), count);
}

// Calls consider(r) for each row r whose mark is not zero, in order; runs of unmarked rows are
// passed over eight at a time.
template <typename Consider>
void ForEachMarked(const TKeywordMarks& marks, Consider&& consider) {
    size_t r = 0;
    for (; r + 8 <= marks.size(); r += 8) {
        uint64_t eight;
        std::memcpy(&eight, marks.data() + r, sizeof eight);
        if (!eight) continue;
        for (size_t i = r; i < r + 8; ++i)
            if (marks[i]) consider(i);
    }
    for (; r < marks.size(); ++r)
        if (marks[r]) consider(r);
}

// From this many rows a keyword is scanned for in the rows' bytes.
constexpr size_t kScannedRows = 1024;

// Raises the list index error where ValueAt would, without finding the value.
void ExpectValueAt(const TIndexRow& row, int position) {
    if (position < 0 || static_cast<size_t>(position) >= row.size()) throw EListError(position);
}

bool Unfiltered(const TSearchCriteria& criteria) {
    return criteria.Disc.empty() && criteria.Category.empty() && criteria.Licence.empty() && criteria.Keyword.empty();
}

// Each row's disc and category as the load noted them, where it did; null otherwise.
struct TNotedValues {
    const TRowSpellings* Discs = nullptr;
    const TRowSpellings* Categories = nullptr;
};

void SearchRows(const std::vector<std::string>& columns, std::span<const TIndexRow> rows, TNotedValues noted,
                const TSearchCriteria& criteria, TSearchResults& results, TSearchCache* cache) {
    // Positions are looked up once; a missing column is position -1, which fails on first use.
    const int cd = ColumnIndex(columns, "cd");
    const int title = ColumnIndex(columns, "title");
    const int description = ColumnIndex(columns, "description");
    const int category = ColumnIndex(columns, "category");
    const int licence = criteria.Licence.empty() ? -1 : ColumnIndex(columns, criteria.Licence);
    const int sort = ColumnIndex(columns, criteria.SortColumn);
    const bool cacheable = cache && Unfiltered(criteria) && results.empty();
    if (cacheable && (cache->rows != rows.data() || cache->rowCount != rows.size())) {
        *cache = TSearchCache();
        cache->rows = rows.data();
        cache->rowCount = rows.size();
    }
    if (cacheable) {
        const auto found = cache->unfiltered.find(sort);
        if (found != cache->unfiltered.end()) {
            results.assign(found->second.begin(), found->second.end());
            return;
        }
    }
    const size_t firstNew = results.size();
    if (Unfiltered(criteria)) {
        // Every row, as long as it reaches the sort column; a shorter one raises, as reading its
        // key would. The load notes a row's disc and category only once it has read them: the
        // rows then reach those columns without a look.
        // Sorted by such a column, the list of every row is written by the sort alone.
        if (sort >= 0 && ((sort == cd && noted.Discs) || (sort == category && noted.Categories))) {
            results.resize(firstNew + rows.size());
            SortResults(rows, sort, sort == cd ? noted.Discs : noted.Categories, results, firstNew, true);
            if (cacheable) cache->unfiltered[sort].assign(results.begin(), results.end());
            return;
        }
        results.reserve(firstNew + rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            if (sort < 0 || static_cast<size_t>(sort) >= rows[r].size()) throw EListError(sort);
            results.push_back({static_cast<uint32_t>(r)});
        }
    }
    // A keyword is looked for in the bytes of all the rows at once; a few rows are looked into.
    TKeywordScan scan;
    if (!criteria.Keyword.empty() && rows.size() >= kScannedRows)
        scan = ScanKeyword(criteria.Keyword, rows, title, description);
    const TKeywordMarks& marks = scan.Marks;
    auto consider = [&](size_t r) {
        const TIndexRow& row = rows[r];
        if (!criteria.Disc.empty() && (noted.Discs ? noted.Discs->Of(r) : ValueAt(row, cd)) != criteria.Disc) return;
        if (!marks.empty()) {
            // The positions are checked as reading the values would check them.
            const uint8_t mark = marks[r];
            ExpectValueAt(row, title);
            if (!(mark & 1)) {
                ExpectValueAt(row, description);
                if (!(mark & 2)) return;
            }
        } else if (!criteria.Keyword.empty() && !ContainsText(criteria.Keyword, ValueAt(row, title)) &&
                   !ContainsText(criteria.Keyword, ValueAt(row, description))) {
            return;
        }
        if (!criteria.Category.empty() &&
            (noted.Categories ? noted.Categories->Of(r) : ValueAt(row, category)) != criteria.Category)
            return;
        if (!criteria.Licence.empty() && ValueAt(row, licence) != "yes") return;
        // A row too short for the sort column raises now, as reading its key here would.
        ExpectValueAt(row, sort);
        results.push_back({static_cast<uint32_t>(r)});
    };
    if (Unfiltered(criteria)) {
        // Filled above.
    } else if (!marks.empty() && title >= 0 && description >= 0 &&
               scan.ShortestRow > static_cast<size_t>(std::max(title, description))) {
        // No row is too short for the title or the description, so a row without the keyword
        // drops out without a look: only the marked rows are considered.
        ForEachMarked(marks, consider);
    } else {
        for (size_t r = 0; r < rows.size(); ++r) consider(r);
    }
    const TRowSpellings* sortNoted = sort < 0           ? nullptr
                                     : sort == cd       ? noted.Discs
                                     : sort == category ? noted.Categories
                                                        : nullptr;
    SortResults(rows, sort, sortNoted, results, firstNew);
    if (cacheable) cache->unfiltered[sort].assign(results.begin(), results.end());
}

}  // namespace

void SearchIndex(const std::vector<std::string>& columns, std::span<const TIndexRow> rows,
                 const TSearchCriteria& criteria, TSearchResults& results, TSearchCache* cache) {
    SearchRows(columns, rows, {}, criteria, results, cache);
}

void SearchIndex(const TIndexTable& index, const TSearchCriteria& criteria, TSearchResults& results,
                 TSearchCache* cache) {
    const size_t rows = index.Rows.size();
    const TNotedValues noted{index.DiscSpellings.Cover(rows) ? &index.DiscSpellings : nullptr,
                             index.CategorySpellings.Cover(rows) ? &index.CategorySpellings : nullptr};
    SearchRows(index.Columns, index.Rows, noted, criteria, results, cache);
}
