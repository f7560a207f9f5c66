// The library's index: the shown disc's records, then the other discs' records not there yet,
// newest disc first; discs whose digest lists nothing new are not read; and the union searches
// exactly as an index file of the same records loads and searches.

#include "LibraryFolder.h"
#include "model/IndexSearch.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/SeriesIndex.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The rows' values by the columns' names: "cd/title" for each row.
std::vector<std::string> Records(const TIndexTable& index) {
    const int cd = ColumnIndex(index.Columns, "cd"), title = ColumnIndex(index.Columns, "title");
    std::vector<std::string> records;
    for (const TIndexRow& row : index.Rows)
        records.push_back(std::string(ValueAt(row, cd)) + "/" + std::string(ValueAt(row, title)));
    return records;
}

std::vector<std::string> Strings(const std::vector<std::string_view>& views) { return {views.begin(), views.end()}; }

TIndexTable Loaded(const QString& folder) {
    TIndexTable index;
    LoadIndexTable(folder + "/", index);
    return index;
}

// Three discs of a series, each index holding more of it, but the newest has lost disc 1's "B":
//   disc 1: 1/A 1/B       disc 2: 1/A 1/B 2/C 2/D       disc 3: 1/A 2/C 2/D 3/E
class SeriesIndex : public ::testing::Test {
protected:
    SeriesIndex() {
        discs_ = {folder_.Disc("disk-1", 1, {"A", "B"}, {kIndexHeader, IndexRecord("1", "A"), IndexRecord("1", "B")}),
                  folder_.Disc("sub/disk-2", 2, {"C", "D"},
                               {kIndexHeader, IndexRecord("1", "A"), IndexRecord("1", "B"),
                                IndexRecord("2", "C", "Alati"), IndexRecord("2", "D")}),
                  folder_.Disc("disk-3", 3, {"E"},
                               {kIndexHeader, IndexRecord("1", "A"), IndexRecord("2", "C", "Alati"),
                                IndexRecord("2", "D"), IndexRecord("3", "E", "Edukacija")})};
    }
    TLibrary Library() const { return folder_.Library(discs_); }
    // A FIFO in place of the disc's index: a read of it fails at once, and says so.
    void UnreadableIndex(const QString& relative) const {
        const QString index = folder_.PathOf(relative + "/index.tbl");
        QFile::remove(index);
        ASSERT_EQ(mkfifo(QFile::encodeName(index).constData(), 0600), 0);
    }

    LibraryFolder folder_;
    std::vector<TLibraryDisc> discs_;
};

TEST_F(SeriesIndex, ListsTheShownRecordsThenTheNewestDiscsRecordsNotThereYet) {
    const TLibrary library = Library();
    struct Case {
        int shown;
        std::vector<std::string> records;
    } cases[] = {
        // Disc 2 gives back the "B" the newest index lost; disc 1 then lists nothing new.
        {3, {"1/A", "2/C", "2/D", "3/E", "1/B"}},
        // Disc 3 adds its own; disc 2 is then covered, disc 1's list by the shown one, disc 2's
        // by disc 3's.
        {1, {"1/A", "1/B", "2/C", "2/D", "3/E"}},
        {2, {"1/A", "1/B", "2/C", "2/D", "3/E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const TLibraryDisc* shownDisc = library.Numbered(c.shown);
        const TIndexTable shown = Loaded(shownDisc->Path);
        const TSeriesIndex series = LoadSeriesIndex(library, shownDisc, shown);
        EXPECT_THAT(series.Failures, IsEmpty());
        ASSERT_TRUE(series.Index);
        EXPECT_THAT(Records(*series.Index), ElementsAreArray(c.records));
        EXPECT_EQ(series.Index->Columns, shown.Columns);
        // The shown rows are the shown index's own, not copies.
        EXPECT_EQ(series.Index->Rows[0].Data(), shown.Rows[0].Data());
    }
}

TEST_F(SeriesIndex, KeepsTheShownIndexsOwnRepeatsAndTakesAnotherIndexsRepeatsOnce) {
    discs_[0] = folder_.Disc("disk-1", 1, {"A", "B"},
                             {kIndexHeader, IndexRecord("1", "A"), IndexRecord("1", "B"), IndexRecord("1", "B"),
                              IndexRecord("1", "F"), IndexRecord("1", "F"),
                              // Another letter case or disc spelling is another record.
                              IndexRecord("1", "a"), IndexRecord("01", "A")});
    const TLibrary library = Library();
    const TIndexTable shown = Loaded(library.Numbered(1)->Path);
    const TSeriesIndex series = LoadSeriesIndex(library, library.Numbered(1), shown);
    ASSERT_TRUE(series.Index);
    EXPECT_THAT(Records(*series.Index),
                ElementsAre("1/A", "1/B", "1/B", "1/F", "1/F", "1/a", "01/A", "2/C", "2/D", "3/E"));

    const TIndexTable newest = Loaded(library.Numbered(3)->Path);
    const TSeriesIndex fromNewest = LoadSeriesIndex(library, library.Numbered(3), newest);
    ASSERT_TRUE(fromNewest.Index);
    EXPECT_THAT(Records(*fromNewest.Index), ElementsAre("1/A", "2/C", "2/D", "3/E", "1/B", "1/F", "1/a", "01/A"));
}

TEST_F(SeriesIndex, IsNullWhenTheShownIndexHoldsEveryRecord) {
    discs_.pop_back();
    const TLibrary library = Library();
    const TIndexTable shown = Loaded(library.Numbered(2)->Path);
    const TSeriesIndex series = LoadSeriesIndex(library, library.Numbered(2), shown);
    EXPECT_FALSE(series.Index);
    EXPECT_THAT(series.Failures, IsEmpty());
}

TEST_F(SeriesIndex, ReadsWhatTheShownIndexLostWhenItsLoadStoppedPartWay) {
    discs_.pop_back();
    const TLibrary library = Library();
    // Disc 2's load kept its first record only: its digest no longer tells what it holds.
    TIndexTable shown = Loaded(library.Numbered(2)->Path);
    shown.Rows.resize(1);
    shown.DiscSpellings.Truncate(1);
    shown.CategorySpellings.Truncate(1);
    const TSeriesIndex series = LoadSeriesIndex(library, library.Numbered(2), shown);
    ASSERT_TRUE(series.Index);
    EXPECT_THAT(Records(*series.Index), ElementsAre("1/A", "1/B"));
}

TEST_F(SeriesIndex, DoesNotReadADiscWhoseDigestListsNothingNew) {
    // Disc 1's index cannot be read, but its digest equals disc 2's entry for disc 1.
    UnreadableIndex("disk-1");
    const TLibrary library = Library();
    const TIndexTable shown = Loaded(library.Numbered(3)->Path);
    const TSeriesIndex series = LoadSeriesIndex(library, library.Numbered(3), shown);
    EXPECT_THAT(series.Failures, IsEmpty());
    ASSERT_TRUE(series.Index);
    EXPECT_THAT(Records(*series.Index), ElementsAre("1/A", "2/C", "2/D", "3/E", "1/B"));
}

TEST_F(SeriesIndex, DoesNotReadADiscWhoseDigestEntriesMatchThoseOfSeveralDiscs) {
    // Disc 2's entry for disc 1 is the shown disc 1's, its entry for disc 2 the newest's.
    UnreadableIndex("sub/disk-2");
    const TLibrary library = Library();
    const TIndexTable shown = Loaded(library.Numbered(1)->Path);
    const TSeriesIndex series = LoadSeriesIndex(library, library.Numbered(1), shown);
    EXPECT_THAT(series.Failures, IsEmpty());
    ASSERT_TRUE(series.Index);
    EXPECT_THAT(Records(*series.Index), ElementsAre("1/A", "1/B", "2/C", "2/D", "3/E"));
}

TEST_F(SeriesIndex, ADiscWhoseIndexFailsAddsWhatWasReadAndIsNamed) {
    // Disc 2's index cannot be read at all; disc 1's stops at a record without a category.
    UnreadableIndex("sub/disk-2");
    folder_.Write(
        "disk-1/index.tbl",
        TableBytes({kIndexHeader, IndexRecord("1", "A"), IndexRecord("1", "B"), {"1"}, IndexRecord("1", "G")}));
    discs_[0].IndexDigest =
        DigestOf({kIndexHeader, IndexRecord("1", "A"), IndexRecord("1", "B"), IndexRecord("1", "G")});
    const TLibrary library = Library();
    const TIndexTable shown = Loaded(library.Numbered(3)->Path);
    const TSeriesIndex series = LoadSeriesIndex(library, library.Numbered(3), shown);
    ASSERT_THAT(series.Failures, SizeIs(2));
    EXPECT_THAT(series.Failures[0].toStdString(), HasSubstr(folder_.PathOf("sub/disk-2/index.tbl").toStdString()));
    EXPECT_THAT(series.Failures[1].toStdString(), HasSubstr(folder_.PathOf("disk-1/index.tbl").toStdString()));
    EXPECT_THAT(series.Failures[1].toStdString(), HasSubstr("List index out of bounds"));
    ASSERT_TRUE(series.Index);
    EXPECT_THAT(Records(*series.Index), ElementsAre("1/A", "2/C", "2/D", "3/E", "1/B"));

    // A disc that cannot be opened at all is named too.
    std::vector<TLibraryDisc> more = discs_;
    more.push_back(discs_[0]);
    more.back().Path = folder_.PathOf("gone");
    more.back().RelativePath = "gone";
    const TSeriesIndex withGone = LoadSeriesIndex(folder_.Library(more), nullptr, shown);
    ASSERT_THAT(withGone.Failures, SizeIs(3));
    EXPECT_THAT(withGone.Failures[2].toStdString(), HasSubstr(folder_.PathOf("gone").toStdString()));
}

TEST_F(SeriesIndex, TakesAnotherIndexsColumnsByName) {
    // Disc 2's index has its columns in another order, lacks some and has one of its own.
    discs_[1] = folder_.Disc("sub/disk-2", 2, {"C", "D"},
                             {{"Title", "note", "CD", "Category", "price"},
                              {"C", "n1", "2", "Alati", "11"},
                              {"D", "n2", "2", "Igre", "7"},
                              {"A", "n3", "1", "Igre", "10"},
                              {"H", "n4", "2", "Alati", "99"}});
    const TLibrary library = Library();
    const TIndexTable shown = Loaded(library.Numbered(3)->Path);
    const TSeriesIndex series = LoadSeriesIndex(library, library.Numbered(3), shown);
    ASSERT_TRUE(series.Index);
    const TIndexTable& index = *series.Index;
    EXPECT_THAT(Records(index), ElementsAre("1/A", "2/C", "2/D", "3/E", "2/H", "1/B"));
    EXPECT_EQ(index.Columns, kIndexHeader);
    const TIndexRow& c = index.Rows[4];
    ASSERT_EQ(c.size(), kIndexHeader.size());
    std::vector<std::string> values;
    for (size_t v = 0; v < c.size(); ++v) values.emplace_back(c[v]);
    EXPECT_THAT(values, ElementsAre("2", "Alati", "H", "", "", "99", "", "", "", ""));
}

TEST_F(SeriesIndex, TakesTheColumnsOfTheFirstIndexThatAddsWhenTheShownOneHasNoRecords) {
    const TLibrary library = Library();
    TIndexTable shown;  // a disc without an index
    const TSeriesIndex series = LoadSeriesIndex(library, nullptr, shown);
    ASSERT_TRUE(series.Index);
    EXPECT_EQ(series.Index->Columns, kIndexHeader);
    EXPECT_THAT(Records(*series.Index), ElementsAre("1/A", "2/C", "2/D", "3/E", "1/B"));
    EXPECT_THAT(Strings(series.Index->Discs.Values()), ElementsAre("", "1", "2", "3"));
}

TEST_F(SeriesIndex, ReadsADiscImage) {
    discs_[1] = folder_.Image(
        "sub/disk-2", 2, {"C", "D"},
        {kIndexHeader, IndexRecord("1", "A"), IndexRecord("1", "B"), IndexRecord("2", "C"), IndexRecord("2", "D")});
    ASSERT_FALSE(discs_[1].Path.isEmpty());
    const TLibrary library = Library();
    const TIndexTable shown = Loaded(library.Numbered(3)->Path);
    const TSeriesIndex series = LoadSeriesIndex(library, library.Numbered(3), shown);
    EXPECT_THAT(series.Failures, IsEmpty());
    ASSERT_TRUE(series.Index);
    // The image is closed: the rows added hold their own bytes.
    EXPECT_THAT(Records(*series.Index), ElementsAre("1/A", "2/C", "2/D", "3/E", "1/B"));
}

// The union of generated indexes, each record of it once, searched as the index file of the
// same records, in the same order, loads and searches. Large enough for a keyword to be scanned
// for in the rows' bytes.
TEST_F(SeriesIndex, SearchesAsAnIndexFileOfTheSameRecords) {
    auto generated = [](int from, int count, bool otherOrder) {
        TBlocks blocks{otherOrder
                           ? std::vector<std::string>{"title", "description", "category", "cd", "freeware", "price"}
                           : kIndexHeader};
        for (int i = from; i < from + count; ++i) {
            const std::string cd = std::to_string(i % 4 + 1), title = "Program " + std::to_string(i * 7 % 2000);
            const std::string category = i % 3 ? "Igre" : "Alati", description = i % 5 ? "opis" : "rijetki ključ";
            const std::string freeware = i % 2 ? "yes" : "no", price = std::to_string(i % 37);
            if (otherOrder)
                blocks.push_back({title, description, category, cd, freeware, price});
            else
                blocks.push_back({cd, category, title, "Lumora", description, price, "no", "no", freeware, "no"});
        }
        return blocks;
    };
    // Records are the same every 2000 programs. The newest lists 600 to 1799; disc 2 adds its 600,
    // disc 1 its 400 to 599.
    discs_ = {folder_.Disc("disk-1", 1, {}, generated(0, 600, false)),
              folder_.Disc("disk-2", 2, {}, generated(1800, 600, true)),
              folder_.Disc("disk-3", 3, {}, generated(600, 1200, false))};
    const TLibrary library = Library();
    const TIndexTable shown = Loaded(library.Numbered(3)->Path);
    const TSeriesIndex series = LoadSeriesIndex(library, library.Numbered(3), shown);
    ASSERT_TRUE(series.Index);
    const TIndexTable& merged = *series.Index;

    // The same records in an index file of their own.
    TBlocks blocks{merged.Columns};
    for (const TIndexRow& row : merged.Rows) {
        std::vector<std::string> values;
        for (size_t v = 0; v < row.size(); ++v) values.emplace_back(row[v]);
        blocks.push_back(values);
    }
    folder_.Write("expected/index.tbl", TableBytes(blocks));
    const TIndexTable expected = Loaded(folder_.PathOf("expected"));
    EXPECT_EQ(merged.Rows.size(), 2000u);
    EXPECT_EQ(expected.Rows.size(), 2000u);
    EXPECT_EQ(Strings(merged.Discs.Values()), Strings(expected.Discs.Values()));
    EXPECT_EQ(Strings(merged.Categories.Values()), Strings(expected.Categories.Values()));
    EXPECT_TRUE(merged.DiscSpellings.Cover(merged.Rows.size()));
    EXPECT_TRUE(merged.CategorySpellings.Cover(merged.Rows.size()));

    const TSearchCriteria criteria[] = {
        {"cd", "", "", "", ""},         {"title", "", "", "", ""},
        {"category", "2", "", "", ""},  {"price", "", "Alati", "freeware", ""},
        {"title", "", "", "", "ključ"}, {"cd", "3", "Igre", "", "PROGRAM 7"},
    };
    for (const TSearchCriteria& c : criteria) {
        SCOPED_TRACE(c.SortColumn + " " + c.Disc + " " + c.Category + " " + c.Licence + " " + c.Keyword);
        TSearchResults found, wanted;
        SearchIndex(merged, c, found);
        SearchIndex(expected, c, wanted);
        ASSERT_EQ(found.size(), wanted.size());
        EXPECT_FALSE(found.empty());
        for (size_t i = 0; i < found.size(); ++i) ASSERT_EQ(found[i].Row, wanted[i].Row) << i;
    }
    // The keyword's rare description is found on every disc that lists it.
    TSearchResults rare;
    SearchIndex(merged, {"title", "", "", "", "rijetki"}, rare);
    EXPECT_EQ(rare.size(), 400u);
}

}  // namespace
