/*
 * Checks searching the index: rows are filtered by disc, category, licence and keyword, then
 * sorted as text by one column. Rows builds the input, Search runs a query without a cache, and
 * Titles turns the row numbers in the results back into titles. Several tests compare against
 * CatalogueQuickSort or a fresh search, since equal keys must land in exactly the same places
 * whichever way the result is made. Others pin down what is left in the results when a row is too
 * short.
 */
#include "ListErrors.h"
#include "model/IndexSearch.h"
#include "model/KeywordScan.h"
#include "model/QuickSort.h"
#include "platform/Collation.h"

#include <gtest/gtest.h>
#include <iterator>

namespace {

// The order matters: Rows::Add fills values by position and Titles reads column 2. The capitals
// differ from the "cd" and "title" used in the searches, so column lookup has to ignore case.
const std::vector<std::string> kColumns = {"CD",   "Category",  "Title",    "Description", "Price",
                                           "demo", "shareware", "freeware", "ostalo"};

struct Rows {
    std::vector<TIndexRow> rows;
    Rows& Add(std::string cd, std::string category, std::string title, std::string description = "",
              std::string price = "", std::string licence = "") {
        std::vector<std::string> values = {cd, category, title, description, price, "no", "no", "no", "no"};
        // The licence must be one of the last four column names; its "no" becomes "yes", and an
        // empty licence leaves all four at "no".
        if (!licence.empty()) values[static_cast<size_t>(ColumnIndex(kColumns, licence))] = "yes";
        rows.emplace_back(values);
        return *this;
    }
};

std::vector<std::string> Titles(const std::vector<TIndexRow>& rows, const TSearchResults& results) {
    std::vector<std::string> titles;
    for (const TSearchResult& r : results) titles.emplace_back(rows[r.Row][2]);
    return titles;
}

std::vector<std::string> Search(const Rows& rows, TSearchCriteria criteria) {
    TSearchResults results;
    SearchIndex(kColumns, rows.rows, criteria, results);
    return Titles(rows.rows, results);
}

}  // namespace

// Only A to Z may be folded. "[" and "{" (0x5B and 0x7B) differ by 0x20 just as a letter and its
// capital do, as do "@" and "`" and the two bytes for č and Č, so folding by that bit alone would
// match them wrongly. "aab" in "xAaAB" needs a restart inside a partial match: the try at index 1
// fails on its third letter and the one at index 2 succeeds.
TEST(ContainsText, FoldsOnlyTheLettersAToZ) {
    struct Case {
        const char* keyword;
        const char* text;
        bool found;
    } cases[] = {
        {"abc", "xxABCxx", true},
        {"ABC", "abc", true},
        {"\xE8",
         "\xC8"
         "aj",
         false},  // č vs Č
        {"\xE8",
         "\xE8"
         "aj",
         true},
        {"  ", "a  b", true},
        {"  ", "a b c", false},
        {"ab", "a b", false},
        {"xyz", "xy", false},
        {"Z", "z", true},
        {"[", "{", false},
        {"@", "`", false},  // neighbours of the letters are not folded
        {"aab", "xAaAB", true},
        {"b", "aB", true},
        {"ab", "xxA", false},  // at the ends
        {"Ab", "aAaab", true},
        {"ga", "GALAKSIJA", true},
        {"ja", "Galaksij", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ContainsText(c.keyword, c.text), c.found) << c.keyword << " in " << c.text;
}

TEST(IndexSearch, EachFilterMatchesExactly) {
    Rows rows;
    rows.Add("5", "Igre", "Pet")
        .Add("05", "Igre", "Nula pet")
        .Add("5 ", "Igre", "Pet s razmakom")
        .Add("12", "igre", "Malim slovom")
        .Add("12", "Igre", "Dvanaest", "opis s kljucem")
        .Add("7", "Alati", "Ostalo", "", "", "ostalo")
        .Add("7", "Alati", "Demo", "", "", "demo");
    struct Case {
        const char* what;
        // The fields are, in order, sort column, disc, category, licence and keyword; an empty one
        // does not filter. Filters combine, so "em" with disc 7 finds Demo but not the disc 12 row
        // whose description holds "kljucem".
        TSearchCriteria criteria;
        std::vector<std::string> titles;
    } cases[] = {
        {"disc 5 is not 05 or 5 and a blank", {"title", "5", "", "", ""}, {"Pet"}},
        {"category differing in case",
         {"title", "", "Igre", "", ""},
         {"Dvanaest", "Nula pet", "Pet", "Pet s razmakom"}},
        {"keyword in the description", {"title", "", "", "", "KLJUC"}, {"Dvanaest"}},
        {"keyword with the disc", {"title", "12", "", "", "slovom"}, {"Malim slovom"}},
        {"licence ostalo", {"title", "", "", "ostalo", ""}, {"Ostalo"}},
        {"licence demo", {"title", "", "", "demo", ""}, {"Demo"}},
        {"all filters", {"title", "7", "Alati", "demo", "em"}, {"Demo"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Search(rows, c.criteria), c.titles) << c.what;
}

// The three rows come out in a different order for each of the four columns, so sorting by the
// wrong one cannot pass. The Croatian locale puts Č before I, where its byte 0xC8 would come last.
TEST(IndexSearch, EveryColumnSortsAsText) {
    SetCollationLocale("hr_HR");
    Rows rows;
    rows.Add("5", "Igre", "b", "", "20 kn")
        .Add("34", "alati", "C", "", "100 kn")
        .Add("12",
             "\xC8"
             "asopisi",
             "a", "", "9 kn");
    struct Case {
        const char* column;
        std::vector<std::string> titles;
    } cases[] = {
        {"cd", {"a", "C", "b"}},        // "12" < "34" < "5"
        {"category", {"C", "a", "b"}},  // alati < Časopisi < Igre
        {"title", {"a", "b", "C"}},
        {"price", {"C", "b", "a"}},  // "100 kn" < "20 kn" < "9 kn"
    };
    for (const Case& c : cases) EXPECT_EQ(Search(rows, {c.column, "", "", "", ""}), c.titles) << c.column;
    SetCollationLocale({});
}

TEST(IndexSearch, EqualKeysComeOutWhereTheQuicksortLeavesThem) {
    Rows rows;
    rows.Add("1", "x", "B").Add("1", "x", "a").Add("1", "x", "A").Add("1", "x", "b");
    // These are the titles of the category sort test, and the order matches its 2130: both sorts
    // must leave equal titles in the same places.
    EXPECT_EQ(Search(rows, {"title", "", "", "", ""}), (std::vector<std::string>{"A", "a", "b", "B"}));
}

TEST(IndexSearch, AMissingColumnRaisesAndKeepsTheResultsBeforeIt) {
    std::vector<std::string> columns = {"cd", "category", "title", "description"};
    std::vector<TIndexRow> rows = {{"1", "x", "a", "d"}, {"2", "x", "b"}, {"3", "x", "c", "d"}};
    TSearchResults results;
    // The missing sort column is reported as index -1 before any row is added to the results.
    ExpectListError([&] { SearchIndex(columns, rows, {"price", "", "", "", ""}, results); }, -1, "sort column");
    EXPECT_TRUE(results.empty());
    // Row 0 has no "zz" in its title or description. Row 1 fails on its title too, so its
    // description at index 3 is needed, and that value is missing.
    ExpectListError([&] { SearchIndex(columns, rows, {"title", "", "", "", "zz"}, results); }, 3, "short row");
    EXPECT_TRUE(results.empty());
    ExpectListError(
        [&] {
            SearchIndex(columns, rows, {"description", "", "", "", ""}, results);
        },
        3, "unfiltered, short row");
    ASSERT_EQ(results.size(), 1u) << "the rows before the short one stay, unsorted";
    EXPECT_EQ(results[0].Row, 0u);
    // The failed search left row 0 behind, so the list is emptied to make the next count stand for
    // the next search alone.
    results.clear();
    SearchIndex(columns, rows, {"title", "", "", "", "b"}, results);
    EXPECT_EQ(results.size(), 1u) << "a row whose title matches needs no description";
}

TEST(IndexSearch, AShortRowAmongScannedRowsRaisesWhereTheRowByRowSearchWould) {
    // Enough rows for the keyword to be looked for in their bytes. One row without the keyword
    // ends before its description: looked into row by row, it raises there, after the earlier
    // matches were appended.
    for (const size_t shortAt : {size_t{0}, size_t{700}, size_t{1499}}) {
        // None of the three positions leaves 5 when divided by 100, so the short row does not
        // replace a matching one.
        SCOPED_TRACE(shortAt);
        std::vector<TIndexRow> rows;
        for (size_t r = 0; r < 1500; ++r) {
            const std::string title = r % 100 == 5 ? "Veliki sah" : "Dama";
            if (r == shortAt)
                rows.push_back(TIndexRow{"1", "Igre", "Dama"});
            else
                rows.push_back(
                    TIndexRow(std::vector<std::string>{"1", "Igre", title, "x", "1 kn", "no", "no", "no", "no"}));
        }
        // ShortestRow is the number of values in the shortest row, and 3 means that index 3, the
        // description, is missing somewhere.
        EXPECT_EQ(ScanKeyword("sah", rows, 2, 3).ShortestRow, 3u);
        TSearchResults results;
        ExpectListError([&] { SearchIndex(kColumns, rows, {"title", "", "", "", "sah"}, results); }, 3, "short row");
        // Matches sit at rows 5, 105, 205 and so on. For a short row at 700 the formula gives 794
        // / 100 = 7, the rows 5 to 605; for 0 it gives none and for 1499 it gives 15.
        EXPECT_EQ(results.size(), (shortAt + 94) / 100) << "the matches before the short row";
    }
}

TEST(IndexRow, KeepsEachValueWholeEmptyOnesIncluded) {
    // The length is given because a view made from the bare literal would end at the zero byte and
    // hold just "a".
    const TIndexRow row{"", "cd 5", "", std::string_view("a\0b", 3)};
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0], "");
    EXPECT_EQ(row[1], "cd 5");
    EXPECT_EQ(row[2], "");
    EXPECT_EQ(row[3], std::string_view("a\0b", 3));
    EXPECT_EQ(TIndexRow(std::vector<std::string>{"x", "yz"})[1], "yz");
    ExpectListError([&] { ValueAt(row, 4); }, 4, "past the end");
}

TEST(IndexSearch, AnUnfilteredSearchFromTheCacheEqualsOneMadeAnew) {
    Rows rows;
    const char* titles[] = {"b", "A", "a", "c", "B", "a", "C", "b"};
    const char* discs[] = {"5", "12", "5", "1", "12", "5", "3", "1"};
    for (int i = 0; i < 8; ++i) rows.Add(discs[i], i % 2 ? "x" : "y", titles[i], "", std::to_string(20 - i) + " kn");
    TSearchCache cache;
    for (const char* column : {"cd", "category", "title", "price", "cd"}) {
        // The first pass can fill the cache and the second can read from it. "cd" comes round
        // again at the end, after other columns have been stored.
        for (int pass = 0; pass < 2; ++pass) {
            TSearchResults cached, fresh;
            SearchIndex(kColumns, rows.rows, {column, "", "", "", ""}, cached, &cache);
            SearchIndex(kColumns, rows.rows, {column, "", "", "", ""}, fresh);
            ASSERT_EQ(cached.size(), fresh.size());
            // Row numbers are compared, not titles, because the repeated titles and discs would
            // hide a different order among equal keys.
            for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(cached[i].Row, fresh[i].Row) << column << " " << i;
        }
    }
    EXPECT_EQ(cache.unfiltered.size(), 4u);
    // A filtered search is made anew.
    TSearchResults filtered;
    // "title" is already cached with all eight rows; three results show that the disc filter was
    // applied and the stored list was not returned.
    SearchIndex(kColumns, rows.rows, {"title", "5", "", "", ""}, filtered, &cache);
    EXPECT_EQ(filtered.size(), 3u);
}

TEST(IndexSearch, RankedKeysSortAsTheQuicksortOverTheTextsDoes) {
    // Ranking the distinct keys must give every comparison the answer the texts give: with few
    // distinct keys, which ride with the row numbers, and with more than those leave room for
    // (past 65,536 rows, more than 32,768 keys), first met part-way.
    const char* titles[] = {"a",
                            "A",
                            "b",
                            "B",
                            "ab",
                            "Ab",
                            "aB",
                            "\xE8"
                            "a",
                            "\xC8"
                            "a",
                            "c",
                            "",
                            " a"};
    for (const int count : {600, 70000}) {
        SCOPED_TRACE(count);
        Rows rows;
        unsigned seed = 12345;
        for (int i = 0; i < count; ++i) {
            seed = seed * 1103515245u + 12345u;
            const std::string title = titles[(seed >> 16) % std::size(titles)];
            // The first third draws from twelve titles and later rows add their number, which
            // makes each of those texts distinct. For 600 rows that is at most 212 texts; for
            // 70,000 it is over 46,667, and the new ones start at row 23,333.
            rows.Add(std::to_string(i), "x", i < count / 3 ? title : title + std::to_string(i));
        }
        std::vector<const TIndexRow*> expected;
        for (const TIndexRow& row : rows.rows) expected.push_back(&row);
        CatalogueQuickSort(
            expected, 0, static_cast<int>(expected.size()) - 1, [](const TIndexRow* row) { return (*row)[2]; },
            [](std::string_view a, std::string_view b) { return CompareText(a, b); });
        TSearchResults results;
        SearchIndex(kColumns, rows.rows, {"title", "", "", "", ""}, results);
        ASSERT_EQ(results.size(), expected.size());
        // Addresses are compared because many rows share a title; this works as long as rows.rows
        // is not changed after the pointers are taken.
        for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(&rows.rows[results[i].Row], expected[i]) << i;
    }
}
