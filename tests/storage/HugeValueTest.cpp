// An index whose values run to tens of megabytes (a damaged or hostile disc) loads, filters,
// sorts and searches to the right results while the process holds little beyond the index's
// own bytes: no list copies such a value, and no collation key or text is made of it whole.

#include "common/CatalogueFolder.h"
#include "model/IndexSearch.h"
#include "model/IndexTable.h"
#include "storage/CatalogueFileReaders.h"

#include <QFile>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM"); -1 when it cannot be read.
long long StatusBytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name + ":", 0) == 0) return std::stoll(line.substr(name.size() + 1)) * 1024;
    return -1;
}

// Starts the process's peak memory afresh at what it holds now; false where the system cannot.
bool ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    return clear.good();
}

std::vector<uint32_t> Rows(const TSearchResults& results) {
    std::vector<uint32_t> rows;
    for (const TSearchResult& result : results) rows.push_back(result.Row);
    return rows;
}

constexpr size_t kLong = size_t{48} << 20;

}  // namespace

TEST(HugeIndexValue, LoadsFiltersSortsAndSearchesWithinTheIndexsOwnBytes) {
    // Two categories of 48 MB that differ in their last byte only, one of them on two records,
    // and a title of 8 MB; short values around them.
    const std::string longA = std::string(kLong, 'k') + "a";
    const std::string longB = std::string(kLong, 'k') + "b";
    const std::string longTitle = std::string(size_t{8} << 20, 'Z');
    CatalogueFolder folder;
    {
        QFile file(folder.Path() + "index.tbl");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        auto record = [&file](std::initializer_list<std::string_view> values) {
            for (std::string_view value : values) {
                file.write(value.data(), static_cast<qint64>(value.size()));
                file.write("\r\n");
            }
            file.write("\t\r\n");
        };
        record({"cd", "category", "title", "description"});
        record({"1", "Igre", "Alfa", "prvi"});
        record({"2", longA, "Beta", "drugi"});
        record({"3", "Uslu\x9Eni", "Gama", "treci"});
        record({"2", longB, "Delta", "cetvrti"});
        record({"4", longA, "Epsilon", "peti"});
        record({"5", "Alati", longTitle, "sesti"});
        ASSERT_TRUE(file.flush());
    }
    const auto indexBytes = static_cast<long long>(QFile(folder.Path() + "index.tbl").size());

    // The filter's value is the test's own copy, made before the measure starts.
    TSearchCriteria byLongCategory;
    byLongCategory.Category = longA;
    byLongCategory.SortColumn = "title";
    if (!ResetPeakMemory()) GTEST_SKIP() << "the system keeps no resettable peak of memory";
    const long long before = StatusBytes("VmRSS");
    ASSERT_GT(before, 0);

    TIndexTable index;
    LoadIndexTable(folder.Path(), index);
    ASSERT_EQ(index.Rows.size(), 6u);
    EXPECT_EQ(index.Categories.Values(),
              (std::vector<std::string_view>{"", "Igre", longA, "Uslu\x9Eni", longB, "Alati"}));
    EXPECT_EQ(index.CategorySpellings.Of(4), longA);

    TSearchResults results;
    TSearchCriteria byCategory;
    byCategory.SortColumn = "category";
    SearchIndex(index, byCategory, results);
    // The long categories sort by their beginning, among the short ones, and the two by their
    // bytes; the two records of the one category share its place.
    ASSERT_EQ(results.size(), 6u);
    std::vector<uint32_t> rows = Rows(results);
    std::sort(rows.begin() + 2, rows.begin() + 4);
    EXPECT_EQ(rows, (std::vector<uint32_t>{5, 0, 1, 4, 3, 2}));

    // The same through the rows' bytes, as an index made otherwise is sorted.
    results.clear();
    SearchIndex(index.Columns, index.Rows, byCategory, results);
    rows = Rows(results);
    ASSERT_EQ(rows.size(), 6u);
    std::sort(rows.begin() + 2, rows.begin() + 4);
    EXPECT_EQ(rows, (std::vector<uint32_t>{5, 0, 1, 4, 3, 2}));

    results.clear();
    SearchIndex(index, TSearchCriteria{}, results);
    EXPECT_EQ(Rows(results), (std::vector<uint32_t>{0, 1, 3, 4, 2, 5}));  // by title, the long one last

    results.clear();
    SearchIndex(index, byLongCategory, results);
    EXPECT_EQ(Rows(results), (std::vector<uint32_t>{1, 4}));

    for (const auto& [keyword, row] : std::vector<std::pair<std::string, uint32_t>>{{"epsil", 4}, {"zzzzzz", 5}}) {
        results.clear();
        TSearchCriteria withKeyword;
        withKeyword.Keyword = keyword;
        SearchIndex(index, withKeyword, results);
        EXPECT_EQ(Rows(results), std::vector<uint32_t>{row}) << keyword;
    }

    // The index's pages, read in place, and a tenth more, beside a fixed allowance for the
    // loading threads, their buffers and the sanitizer's bookkeeping: a copy of a long value in
    // any list, or a collation of it whole (several times its size), breaks this.
    const long long grown = StatusBytes("VmHWM") - before;
    EXPECT_LE(grown, indexBytes + indexBytes / 10 + (32LL << 20))
        << "peak grew by " << grown << " bytes over an index of " << indexBytes;
}
