#include "model/IndexSearch.h"

#include "model/KeywordScan.h"
#include "model/RunQuickSort.h"
#include "platform/Collation.h"
#include "platform/Exceptions.h"
#include "platform/LargeMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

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
        const char* b = lower == upper ? nullptr : static_cast<const char*>(std::memchr(at, lower, a ? static_cast<size_t>(a - at) : span));
        const char* candidate = b ? b : a;
        if (!candidate) return false;
        if (matchesAt(candidate)) return true;
        at = candidate + 1;
    }
    return false;
}

namespace {

// Sorts results[firstNew..] by their rows' values in the sort column in the order the catalogue's
// quicksort leaves them. Collation keys compare byte for byte exactly as the texts compare under
// the collation. Sort columns repeat their values (a disc number, a category), so each distinct
// text is collated once; the distinct keys are then ranked, and the results sorted by rank, which
// answers every comparison as the keys do. The ranks of an index listed disc by disc come in long
// stretches, which the run-wise quicksort passes over whole.
// The sort column's values are read from the rows, or taken from `spellings` when it notes them.
void SortResults(std::span<const TIndexRow> rows, int sort, const TRowSpellings* spellings, TSearchResults& results,
                 size_t firstNew) {
    const size_t count = results.size() - firstNew;
    if (count < 2) return;
    const std::span<TSearchResult> sorted(results.data() + firstNew, count);
    std::vector<std::string> keys;
    TKeyRuns runs;  // by key position until ranked
    if (spellings) {
        // Noted spellings are distinct texts already: each is collated when first met.
        std::vector<uint32_t> keyOf(spellings->Texts().size(), UINT32_MAX);
        for (const TSearchResult& result : sorted) {
            const uint32_t id = spellings->IdOf(result.Row);
            if (keyOf[id] == UINT32_MAX) {
                keyOf[id] = static_cast<uint32_t>(keys.size());
                keys.push_back(CollationKey(spellings->Texts()[id]));
            }
            runs.Add(keyOf[id], result.Row);
        }
    } else {
        std::unordered_map<std::string_view, uint32_t> distinct;  // text -> position in keys
        std::string_view previous;
        uint32_t previousKey = 0;
        for (size_t i = 0; i < count; ++i) {
            const std::string_view text = ValueAt(rows[sorted[i].Row], sort);
            if (i == 0 || text != previous) {
                const auto [found, added] = distinct.try_emplace(text, static_cast<uint32_t>(keys.size()));
                if (added) keys.push_back(CollationKey(text));
                previous = text;
                previousKey = found->second;
            }
            runs.Add(previousKey, sorted[i].Row);
        }
    }
    // Equal keys share a rank, so the quicksort sees the same answers as with the keys.
    std::vector<uint32_t> byKey(keys.size());
    for (uint32_t k = 0; k < byKey.size(); ++k) byKey[k] = k;
    std::sort(byKey.begin(), byKey.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
    std::vector<uint32_t> rank(keys.size());
    for (size_t k = 0; k < byKey.size(); ++k)
        rank[byKey[k]] = k > 0 && keys[byKey[k]] == keys[byKey[k - 1]] ? rank[byKey[k - 1]] : static_cast<uint32_t>(k);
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
    return criteria.Disc.empty() && criteria.Category.empty() && criteria.Licence.empty() &&
           criteria.Keyword.empty();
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
        // key would.
        results.reserve(firstNew + rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            if (sort < 0 || static_cast<size_t>(sort) >= rows[r].size()) throw EListError(sort);
            results.push_back({static_cast<uint32_t>(r)});
        }
    }
    // A keyword is looked for in the bytes of all the rows at once; a few rows are looked into.
    TKeywordScan scan;
    if (!criteria.Keyword.empty() && rows.size() >= kScannedRows) scan = ScanKeyword(criteria.Keyword, rows, title, description);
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
        if (!criteria.Category.empty() && (noted.Categories ? noted.Categories->Of(r) : ValueAt(row, category)) != criteria.Category)
            return;
        if (!criteria.Licence.empty() && ValueAt(row, licence) != "yes") return;
        // A row too short for the sort column raises now, as reading its key here would.
        ExpectValueAt(row, sort);
        results.push_back({static_cast<uint32_t>(r)});
    };
    if (Unfiltered(criteria)) {
        // Filled above.
    } else if (!marks.empty() && title >= 0 && description >= 0 && scan.ShortestRow > static_cast<size_t>(std::max(title, description))) {
        // No row is too short for the title or the description, so a row without the keyword
        // drops out without a look: only the marked rows are considered.
        ForEachMarked(marks, consider);
    } else {
        for (size_t r = 0; r < rows.size(); ++r) consider(r);
    }
    const TRowSpellings* sortNoted = sort < 0 ? nullptr : sort == cd     ? noted.Discs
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
