#include "model/IndexSearch.h"

#include "model/QuickSort.h"
#include "platform/Collation.h"

#include <algorithm>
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

// Sorts results[firstNew..] by their keys with the catalogue's quicksort. Collation keys compare
// byte for byte exactly as the texts compare under the collation; sort columns repeat their
// values (a disc number, a category), so each distinct text is collated once.
void SortResults(std::vector<TSearchResult>& results, size_t firstNew) {
    if (results.size() - firstNew < 2) return;
    std::unordered_map<std::string_view, std::string> keys;
    struct Keyed {
        const std::string* key;  // owned by the map of keys
        TSearchResult result;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(results.size() - firstNew);
    for (size_t i = firstNew; i < results.size(); ++i) {
        auto found = keys.find(results[i].Key);
        if (found == keys.end()) found = keys.emplace(results[i].Key, CollationKey(results[i].Key)).first;
        keyed.push_back({&found->second, results[i]});
    }
    CatalogueQuickSort(
        keyed, 0, static_cast<int>(keyed.size()) - 1, [](const Keyed& k) -> const std::string& { return *k.key; },
        [](const std::string& a, const std::string& b) { return a.compare(b); });
    for (size_t i = 0; i < keyed.size(); ++i) results[firstNew + i] = keyed[i].result;
}

bool Unfiltered(const TSearchCriteria& criteria) {
    return criteria.Disc.empty() && criteria.Category.empty() && criteria.Licence.empty() &&
           criteria.Keyword.empty();
}

}  // namespace

void SearchIndex(const std::vector<std::string>& columns, const std::vector<TIndexRow>& rows,
                 const TSearchCriteria& criteria, std::vector<TSearchResult>& results, TSearchCache* cache) {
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
            results = found->second;
            return;
        }
    }
    const size_t firstNew = results.size();
    for (const TIndexRow& row : rows) {
        if (!criteria.Disc.empty() && ValueAt(row, cd) != criteria.Disc) continue;
        if (!criteria.Keyword.empty() && !ContainsText(criteria.Keyword, ValueAt(row, title)) &&
            !ContainsText(criteria.Keyword, ValueAt(row, description)))
            continue;
        if (!criteria.Category.empty() && ValueAt(row, category) != criteria.Category) continue;
        if (!criteria.Licence.empty() && ValueAt(row, licence) != "yes") continue;
        results.push_back({ValueAt(row, sort), &row});
    }
    SortResults(results, firstNew);
    if (cacheable) cache->unfiltered[sort] = results;
}
