#pragma once
// The search over the multi-disc index: rows and criteria in, ordered results out.

#include "model/IndexTable.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TSearchCriteria {
    std::string SortColumn = "title";
    std::string Disc;      // empty: every disc; otherwise the "cd" value exactly
    std::string Category;  // empty: every category; otherwise the "category" value exactly
    std::string Licence;   // empty: every licence; otherwise the column that must hold "yes"
    std::string Keyword;   // empty: no keyword; otherwise found in "title" or "description"
};

struct TSearchResult {
    uint32_t Row;  // the row's number among the rows searched
};

// A search of millions of rows answers megabytes: they are kept in large memory.
using TSearchResults = TLargeVector<TSearchResult>;

// The results of the searches without any filter, one list per sort column. Such a search sorts
// the same rows in the same order every time, so the quicksort leaves them in the same order
// every time too: it is done once.
struct TSearchCache {
    const TIndexRow* rows = nullptr;
    size_t rowCount = 0;
    std::map<int, TSearchResults> unfiltered;  // by sort column position
};

// Whether the keyword occurs in the text once the letters a to z are taken as A to Z; no other
// letter is folded.
bool ContainsText(std::string_view keyword, std::string_view text);

// Appends every row that passes the filters to the results, then sorts them by their keys with
// the catalogue's quicksort and comparison. A column the search needs but the index lacks, or
// a row too short for it, raises the list index error; the results then keep what was appended.
// With a cache, a search without filters is answered from it once it has been made.
void SearchIndex(const std::vector<std::string>& columns, std::span<const TIndexRow> rows,
                 const TSearchCriteria& criteria, TSearchResults& results, TSearchCache* cache = nullptr);

// The same search over a loaded index: a filter or a sort by the disc or the category takes each
// row's value as the load noted it, without reading the row's bytes.
void SearchIndex(const TIndexTable& index, const TSearchCriteria& criteria, TSearchResults& results,
                 TSearchCache* cache = nullptr);
