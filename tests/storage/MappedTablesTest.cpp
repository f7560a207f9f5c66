// The index is read through a mapping of its file (the mapping itself: tests/platform/
// MappedFileTest.cpp): a file cut short while it is mapped, a mapping the system refuses, and the
// table read whole either way.

#include "common/CatalogueFolder.h"
#include "common/SystemCallFaults.h"
#include "model/IndexTable.h"
#include "platform/Collation.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/FileLimits.h"
#include "storage/TabDBFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// An index of `records` records of some 60 bytes each.
QByteArray IndexBytes(int records) {
    QByteArray bytes = "cd\r\ncategory\r\ntitle\r\n\t\r\n";
    for (int r = 0; r < records; ++r)
        bytes +=
            QByteArray::number(r % 7 + 1) + "\r\nAkcijske igre\r\nProgram broj " + QByteArray::number(r) + "\r\n\t\r\n";
    return bytes;
}

}  // namespace

TEST(MappedIndex, LoadsWholeMappedOrReadAndKeepsWhatCameBeforeALostPage) {
    CatalogueFolder folder;
    const QByteArray bytes = IndexBytes(2000);
    folder.Write("index.tbl", bytes);
    const std::string lastTitle = "Program broj 1999";

    // Mapped.
    TIndexTable mapped;
    LoadIndexTable(folder.Path(), mapped);
    ASSERT_EQ(mapped.Rows.size(), 2000u);
    ASSERT_TRUE(mapped.Texts[0]->Mapping);
    EXPECT_EQ(ValueAt(mapped.Rows.back(), 2), lastTitle);
    EXPECT_EQ(mapped.Discs.Values().size(), 8u);  // the empty entry and discs 1 to 7

    // A system that will not map the file: it is read instead, to the same rows.
    {
        ScopedSystemCallHook refuse(FailNth(TSystemCall::Read, "/index.tbl", 1, ENODEV));
        TIndexTable read;
        LoadIndexTable(folder.Path(), read);
        ASSERT_EQ(read.Rows.size(), 2000u);
        EXPECT_FALSE(read.Texts[0]->Mapping);
        for (size_t r = 0; r < read.Rows.size(); r += 499)
            for (size_t v = 0; v < 3; ++v) EXPECT_EQ(ValueAt(read.Rows[r], int(v)), ValueAt(mapped.Rows[r], int(v)));
    }

    // Cut short between its size being taken and its mapping: the records on the pages that are
    // left load, and the failure is reported as a read error.
    const long page = ::sysconf(_SC_PAGESIZE);
    const QByteArray path = QFile::encodeName(folder.Path() + "index.tbl");
    ScopedSystemCallHook cut([&](TSystemCall call, const QByteArray& file) {
        if (call == TSystemCall::Read && file.endsWith("/index.tbl")) ::truncate(path.constData(), page);
        return 0;
    });
    TIndexTable damaged;
    try {
        LoadIndexTable(folder.Path(), damaged);
        ADD_FAILURE() << "no failure reported";
    } catch (const EFileReadError& e) {
        EXPECT_TRUE(e.Message().endsWith(": Input/output error")) << e.Message().toStdString();
    }
    // Every record closed on the first page, and no more.
    const auto closed = static_cast<size_t>(bytes.left(page).count("\n\t")) - 1;  // less the header
    ASSERT_EQ(damaged.Rows.size(), closed);
    EXPECT_EQ(ValueAt(damaged.Rows.back(), 2), "Program broj " + std::to_string(closed - 1));
    for (const TIndexRow& row : damaged.Rows) EXPECT_EQ(row.size(), 3u);
    // The notes of the rows read before the damage was found were dropped with those rows.
    EXPECT_TRUE(damaged.DiscSpellings.Cover(closed));
    EXPECT_TRUE(damaged.CategorySpellings.Cover(closed));
}

TEST(MappedIndex, ValuesLongerThanTheReadBufferLoadWhole) {
    // A category and a title far longer than the piece the index is read in, in the middle of
    // the index; the category is noted and offered like any other.
    const std::string category(600 * 1024, 'k');
    const std::string title(700 * 1024, 't');
    CatalogueFolder folder;
    folder.Write("index.tbl", IndexBytes(3) + "9\r\n" + QByteArray::fromStdString(category) + "\r\n" +
                                  QByteArray::fromStdString(title) + "\r\n\t\r\n" + IndexBytes(2).mid(24));
    TIndexTable index;
    LoadIndexTable(folder.Path(), index);
    ASSERT_EQ(index.Rows.size(), 6u);
    EXPECT_EQ(ValueAt(index.Rows[3], 1), category);
    EXPECT_EQ(ValueAt(index.Rows[3], 2), title);
    EXPECT_EQ(ValueAt(index.Rows[4], 2), "Program broj 0");
    ASSERT_TRUE(index.CategorySpellings.Cover(6));
    EXPECT_EQ(index.CategorySpellings.Of(3), category);
    EXPECT_EQ(index.DiscSpellings.Of(3), "9");
    EXPECT_EQ(index.Categories.Values(), (std::vector<std::string_view>{"", "Akcijske igre", category}));
}

namespace {

// An index large enough to be read on both cores, of values that look like a block's end but are
// none: a TAB after a lone LF, a TAB inside a value.
QByteArray LargeIndexBytes() {
    QByteArray bytes = "cd\r\ncategory\r\ntitle\r\n\t\r\n";
    for (int r = 0; bytes.size() < 12 * 1024 * 1024; ++r) {
        bytes += QByteArray::number(r % 9) + "\r\n";
        // Categories first met late in the text, one in two spellings.
        bytes += r % 3        ? QByteArray("Igre\n\t")
                 : r > 300000 ? QByteArray(r % 2 ? "Kasno" : "KASNO")
                              : QByteArray("A\tB");
        bytes += "\r\nProgram " + QByteArray::number(r) + (r % 5 ? "\n\t\r\n\t\r\n" : "\n\t\r\t\r");
    }
    return bytes;
}

// The records as the line-by-line table reader reads them: every value of every record.
std::vector<std::vector<std::string>> RecordsReadLineByLine(const QString& path) {
    std::vector<std::vector<std::string>> records;
    auto reader = TTabDBFile(path, kIndexSizeLimit).OpenRecordset(fmOpenRead);
    for (const TStringList* record = reader->First(); record; record = reader->Next()) records.push_back(*record);
    return records;
}

}  // namespace

// The records read on two cores are those read line by line, in order, wherever the text is
// split, and wherever the end-of-file mark or a record too short for its disc lies.
TEST(MappedIndex, ReadOnTwoCoresAsLineByLine) {
    const QByteArray bytes = LargeIndexBytes();
    struct Case {
        const char* name;
        double at;          // where in the text the change lies
        QByteArray change;  // written over the text there, at a record's start
    };
    const Case cases[] = {
        {"whole", 0, {}},
        {"mark in the first half", 0.3, "\x1A"},
        {"mark in the second half", 0.8, "\x1A"},
        {"record without its disc in the second half", 0.7, "\t\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = bytes;
        if (!c.change.isEmpty()) {
            const auto at = text.indexOf("\r\n\t\r\n", static_cast<qsizetype>(c.at * double(text.size()))) + 5;
            text.replace(at, c.change.size(), c.change);
        }
        CatalogueFolder folder;
        folder.Write("index.tbl", text);
        TIndexTable index;
        bool listError = false;
        try {
            LoadIndexTable(folder.Path(), index);
        } catch (const EListError&) {
            listError = true;
        }
        EXPECT_EQ(listError, c.change == "\t\r\n");
        const auto records = RecordsReadLineByLine(folder.Path() + "index.tbl");
        // The loaded rows stop at the first record that lacks its disc or category, that one included.
        size_t expected = records.size();
        for (size_t r = 0; r < records.size(); ++r)
            if (records[r].size() < 2) {
                expected = r + 1;
                break;
            }
        ASSERT_EQ(index.Rows.size(), expected);
        ASSERT_GT(expected, 1000u);
        for (size_t r = 0; r < index.Rows.size(); ++r) {
            ASSERT_EQ(index.Rows[r].size(), records[r].size()) << r;
            for (size_t v = 0; v < records[r].size(); ++v) ASSERT_EQ(index.Rows[r][v], records[r][v]) << r;
        }
        // Each row's disc and category were noted as read, in both halves; the record that
        // lacks its disc is a row but has no note.
        const size_t noted = listError ? expected - 1 : expected;
        ASSERT_EQ(index.DiscSpellings.Rows(), noted);
        ASSERT_EQ(index.CategorySpellings.Rows(), noted);
        for (size_t r = 0; r < noted; ++r) {
            ASSERT_EQ(index.DiscSpellings.Of(r), records[r][0]) << r;
            ASSERT_EQ(index.CategorySpellings.Of(r), records[r][1]) << r;
        }
        EXPECT_EQ(index.Discs.Values().size(), 10u);  // the empty entry and discs 0 to 8
        std::vector<std::string> categories{""};
        for (size_t r = 0; r < expected && r < records.size(); ++r)
            if (records[r].size() > 1 &&
                std::none_of(categories.begin(), categories.end(),
                             [&](const std::string& kept) { return CompareText(kept, records[r][1]) == 0; }))
                categories.push_back(records[r][1]);
        EXPECT_TRUE(std::ranges::equal(index.Categories.Values(), categories));
    }
}
