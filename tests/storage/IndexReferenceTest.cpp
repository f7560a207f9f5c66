// The index as loaded from its file and searched, against a plain reading of what the browser
// has always done: every record in file order through the four filters, then the catalogue's
// quicksort comparing the sort column's texts; and each filter box offering the first spelling
// met of every value. Random indexes, random criteria.

#include "common/CatalogueFolder.h"
#include "model/IndexSearch.h"
#include "model/QuickSort.h"
#include "platform/Collation.h"
#include "storage/CatalogueFileReaders.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

const std::vector<std::string> kFields = {"cd",    "category", "title",     "vendor",   "description",
                                          "price", "demo",     "shareware", "freeware", "ostalo"};
const char* const kSortColumns[] = {"cd", "category", "title", "price"};
const char* const kLicences[] = {"demo", "shareware", "freeware", "ostalo"};

// Values drawn from small sets, so that keys repeat, spellings differ only in case or accent,
// and keywords are met.
const char* const kDiscs[] = {"1", "2", "12", "5", "05", "100"};
const char* const kCategories[] = {"Igre",
                                   "IGRE",
                                   "igre",
                                   "Alati",
                                   "\xC8"
                                   "asopisi",
                                   "\xE8"
                                   "asopisi",
                                   "",
                                   "Obrazovanje"};
const char* const kWords[] = {"sah",
                              "Sah",
                              "galaksija",
                              "GALAKSIJA",
                              "dama",
                              "\xE8"
                              "arobnjak",
                              "Zvijezda",
                              "",
                              "a",
                              "b"};

std::string Pick(std::mt19937& random, const char* const* values, size_t count) {
    return values[std::uniform_int_distribution<size_t>(0, count - 1)(random)];
}

// Grouped, each disc's and category's records come in stretches, as in an index made disc by
// disc; otherwise every record draws its own.
std::vector<std::vector<std::string>> RandomRecords(std::mt19937& random, int count, bool grouped) {
    std::vector<std::vector<std::string>> records;
    auto word = [&] { return Pick(random, kWords, std::size(kWords)); };
    auto flag = [&] { return random() % 3 == 0 ? std::string("yes") : std::string("no"); };
    std::string disc, category;
    for (int r = 0; r < count; ++r) {
        if (!grouped || random() % 200 == 0) disc = Pick(random, kDiscs, std::size(kDiscs));
        if (!grouped || random() % 40 == 0) category = Pick(random, kCategories, std::size(kCategories));
        records.push_back({disc, category, word() + " " + word(), "Lumora", word() + " i " + word(),
                           std::to_string(random() % 5) + " kn", flag(), flag(), flag(), flag()});
    }
    return records;
}

// The search as it has always been written.
std::vector<const TIndexRow*> ReferenceSearch(const TIndexTable& index, const TSearchCriteria& criteria) {
    const int cd = ColumnIndex(index.Columns, "cd");
    const int category = ColumnIndex(index.Columns, "category");
    const int title = ColumnIndex(index.Columns, "title");
    const int description = ColumnIndex(index.Columns, "description");
    const int sort = ColumnIndex(index.Columns, criteria.SortColumn);
    std::vector<const TIndexRow*> found;
    for (const TIndexRow& row : index.Rows) {
        if (!criteria.Disc.empty() && row[size_t(cd)] != criteria.Disc) continue;
        if (!criteria.Keyword.empty() && !ContainsText(criteria.Keyword, row[size_t(title)]) &&
            !ContainsText(criteria.Keyword, row[size_t(description)]))
            continue;
        if (!criteria.Category.empty() && row[size_t(category)] != criteria.Category) continue;
        if (!criteria.Licence.empty() && row[size_t(ColumnIndex(index.Columns, criteria.Licence))] != "yes") continue;
        found.push_back(&row);
    }
    if (!found.empty())
        CatalogueQuickSort(
            found, 0, static_cast<int>(found.size()) - 1, [sort](const TIndexRow* row) { return (*row)[size_t(sort)]; },
            [](std::string_view a, std::string_view b) { return CompareText(a, b); });
    return found;
}

// The first spelling met of each value, with the empty entry first.
std::vector<std::string> ReferenceBox(const TIndexTable& index, const char* column) {
    const int at = ColumnIndex(index.Columns, column);
    std::vector<std::string> box{""};
    for (const TIndexRow& row : index.Rows) {
        const std::string_view value = row[size_t(at)];
        if (std::none_of(box.begin(), box.end(),
                         [&](const std::string& kept) { return CompareText(kept, value) == 0; }))
            box.emplace_back(value);
    }
    return box;
}

}  // namespace

TEST(IndexReference, SearchesAndFilterBoxesEqualThePlainReading) {
    std::mt19937 random(20261217);
    // The last round is large enough for the keyword to be looked for on both cores; it and every
    // other round group the discs and categories into stretches.
    for (int round = 0; round < 13; ++round) {
        SCOPED_TRACE(round);
        const bool large = round == 12;
        CatalogueFolder folder;
        std::vector<std::vector<std::string>> blocks{kFields};
        const std::vector<std::vector<std::string>> records =
            RandomRecords(random, large ? 70000 : 50 + static_cast<int>(random() % 1500), large || round % 2);
        blocks.insert(blocks.end(), records.begin(), records.end());
        folder.Table("index.tbl", blocks);
        TIndexTable index;
        LoadIndexTable(folder.Path(), index);
        ASSERT_EQ(index.Rows.size(), records.size());
        EXPECT_TRUE(std::ranges::equal(index.Discs.Values(), ReferenceBox(index, "cd")));
        EXPECT_TRUE(std::ranges::equal(index.Categories.Values(), ReferenceBox(index, "category")));
        // The load noted every row's disc and category: the search over the table filters and
        // sorts by them without reading the rows.
        ASSERT_TRUE(index.DiscSpellings.Cover(index.Rows.size()));
        ASSERT_TRUE(index.CategorySpellings.Cover(index.Rows.size()));

        TSearchCache cache, notedCache;
        // The large round looks for every word, on both cores.
        for (int search = 0; search < (large ? static_cast<int>(std::size(kWords)) : 40); ++search) {
            TSearchCriteria criteria;
            criteria.SortColumn = large ? "cd" : kSortColumns[random() % 4];
            if (!large && random() % 3 == 0)
                criteria.Disc = index.Discs.Values()[random() % index.Discs.Values().size()];
            if (random() % 3 == 0)
                criteria.Category = index.Categories.Values()[random() % index.Categories.Values().size()];
            if (random() % 4 == 0) criteria.Licence = kLicences[random() % 4];
            if (large)
                criteria.Keyword = kWords[search];
            else if (random() % 2 == 0)
                criteria.Keyword = Pick(random, kWords, std::size(kWords));
            const std::vector<const TIndexRow*> expected = ReferenceSearch(index, criteria);
            for (const bool noted : {false, true}) {
                SCOPED_TRACE(noted ? "by the noted values" : "by the rows' values");
                TSearchResults results;
                if (noted)
                    SearchIndex(index, criteria, results, &notedCache);
                else
                    SearchIndex(index.Columns, index.Rows, criteria, results, &cache);
                ASSERT_EQ(results.size(), expected.size()) << criteria.SortColumn << " " << criteria.Keyword;
                for (size_t i = 0; i < expected.size(); ++i)
                    ASSERT_EQ(&index.Rows[results[i].Row], expected[i]) << criteria.SortColumn << " " << i;
            }
        }
    }
}
