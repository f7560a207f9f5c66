// The index search: an index made from the input, criteria taken from its first bytes. Results
// must come out in the comparison's order, the search by the values the load noted must equal
// the one that reads the rows, and a cached unfiltered search must equal a new one.

#include "FuzzSupport.h"
#include "model/IndexSearch.h"
#include "platform/Collation.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueFileReaders.h"

namespace {

// The table comes from the input and may lack the chosen column. Its position is then -1, and the
// search raises at the first row that passes the filters.
const char* const kSortColumns[] = {"cd", "category", "title", "price", "description"};
// A licence is the name of a column, and a row passes the filter when its value there is "yes".
const char* const kLicences[] = {"", "demo", "shareware", "freeware", "ostalo"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two bytes choose the criteria, and at least one must follow for the keyword and the table.
    if (size < 3) return 0;
    const uint8_t sort = data[0];
    const uint8_t filters = data[1];
    // The keyword runs to the first line end.
    size_t keywordEnd = 2;
    while (keywordEnd < size && data[keywordEnd] != '\n') ++keywordEnd;
    const std::string keyword(reinterpret_cast<const char*>(data) + 2, keywordEnd - 2);
    // For a keyword of two bytes and a line end, keywordEnd is 4 and the table starts at byte 5.
    // Without a line end the keyword takes everything and the table is empty.
    const size_t tableStart = keywordEnd < size ? keywordEnd + 1 : size;
    WriteScratchFile(QStringLiteral("index.tbl"), data + tableStart, size - tableStart);
    TIndexTable index;
    try {
        // Whatever the index holds when the load raises is still searched below.
        LoadIndexTable(ScratchFolder(), index);
    } catch (const EListError&) {
    }
    TSearchCriteria criteria;
    criteria.SortColumn = kSortColumns[sort % std::size(kSortColumns)];
    const auto& discs = index.Discs.Values();
    const auto& categories = index.Categories.Values();
    // The low four bits switch the filters on, and shifted copies of the same byte choose their
    // values. With 0x35 the disc is number 3 (modulo the count) and the licence is 6 % 5 = 1,
    // "demo". The empty checks keep the remainder from dividing by zero.
    if (filters & 1 && !discs.empty()) criteria.Disc = discs[(filters >> 4) % discs.size()];
    if (filters & 2 && !categories.empty()) criteria.Category = categories[(filters >> 5) % categories.size()];
    if (filters & 4) criteria.Licence = kLicences[(filters >> 3) % std::size(kLicences)];
    if (filters & 8) criteria.Keyword = keyword;
    TSearchResults results;
    bool raised = false;
    try {
        // This overload gets no noted values, so the disc and category are read from each row.
        SearchIndex(index.Columns, index.Rows, criteria, results);
    } catch (const EListError&) {
        raised = true;
    }
    TSearchResults byNotes;
    bool notedRaised = false;
    try {
        SearchIndex(index, criteria, byNotes);
    } catch (const EListError&) {
        notedRaised = true;
    }
    if (notedRaised != raised) Finding("the search by the noted values raised differently");
    // A search that raised may leave part of its results behind, so only the raising itself is
    // compared then.
    if (!raised) {
        if (byNotes.size() != results.size()) Finding("the search by the noted values has a different count");
        for (size_t i = 0; i < results.size() && i < byNotes.size(); ++i)
            if (byNotes[i].Row != results[i].Row) Finding("the search by the noted values has a different order");
    }
    // This may be -1, but the loop below never reads there: a search that finds a row without a
    // sort value raises, so results without a raise all have one.
    const int sortAt = ColumnIndex(index.Columns, criteria.SortColumn);
    if (!raised)
        for (size_t i = 1; i < results.size(); ++i)
            if (CompareText(ValueAt(index.Rows[results[i - 1].Row], sortAt),
                            ValueAt(index.Rows[results[i].Row], sortAt)) > 0)
                Finding("results out of order");
    // Only a search without filters, started with empty results, uses the cache. Hence the new
    // criteria here and the new result lists in each pass.
    TSearchCriteria unfiltered;
    unfiltered.SortColumn = criteria.SortColumn;
    TSearchCache cache;
    // The first pass fills the cache and the second is answered from it. A search that raises
    // stores nothing, so both passes must raise.
    for (int pass = 0; pass < 2; ++pass) {
        TSearchResults cached, fresh;
        bool cachedRaised = false, freshRaised = false;
        try {
            SearchIndex(index.Columns, index.Rows, unfiltered, cached, &cache);
        } catch (const EListError&) {
            cachedRaised = true;
        }
        try {
            SearchIndex(index.Columns, index.Rows, unfiltered, fresh);
        } catch (const EListError&) {
            freshRaised = true;
        }
        if (cachedRaised != freshRaised) Finding("the cached search raised differently");
        if (!freshRaised) {
            if (cached.size() != fresh.size()) Finding("the cached search has a different count");
            // The counts are equal here, since Finding does not return, so cached[i] is in range.
            for (size_t i = 0; i < fresh.size(); ++i)
                if (cached[i].Row != fresh[i].Row) Finding("the cached search has a different order");
        }
    }
    return 0;
}
