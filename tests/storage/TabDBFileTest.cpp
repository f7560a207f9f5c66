/*
 * Writes raw bytes to a temporary file and checks the field names and records that TTabDBFile
 * reads from them. OpenRecordset gives a reader that stands on one record at a time: First goes
 * back to the start, Next moves on and returns null at the end, and FieldByName and ValueAt answer
 * from the current record. A file that cannot be read shows as no records and a text in LastError,
 * while a wrong mode throws.
 */
#include "TempFile.h"
#include "platform/Exceptions.h"
#include "storage/TabDBFile.h"

#include <gtest/gtest.h>

namespace {

using Records = std::vector<TStringList>;

struct Table {
    TStringList fieldNames;
    Records records;
};

// Reads the whole file in the callers' pattern: First, then Next while a record comes.
Table ReadTable(const QByteArray& bytes) {
    TempFile file(bytes);
    TTabDBFile table(file.Path());
    auto reader = table.OpenRecordset(fmOpenRead);
    Table result;
    const TStringList* record = reader->First();
    // Taken whether or not a record came, because a file with only a header has names but no
    // records.
    result.fieldNames = reader->FieldNames();
    while (record) {
        result.records.push_back(*record);
        record = reader->Next();
    }
    return result;
}

}  // namespace

// A line ends at CR LF or at CR alone, a line of just one TAB closes a record, the first block is
// the header, and 0x1A ends the text. The last closing TAB adds nothing after it, but a further
// one does: the lines a, TAB, 1, TAB, TAB give the header {a}, the record {1} and a record with no
// values.
TEST(TabDBFile, FormatRules) {
    struct Case {
        const char* what;
        // The literals with 0x1A are split because a hex escape swallows every hex digit after it:
        // "\x1A" followed directly by 2 would be read as one number.
        QByteArray bytes;
        TStringList names;
        Records records;
    } cases[] = {
        {"empty file", "", {}, {}},
        {"written form",
         "hint\r\naction\r\nduration\r\n\t\r\nH\r\nA\r\n5000\r\n\t\r\n",
         {"hint", "action", "duration"},
         {{"H", "A", "5000"}}},
        {"header only", "a\r\nb\r\n\t\r\n", {"a", "b"}, {}},
        {"first line is a terminator", "\t\r\nx\r\n\t\r\n", {}, {{"x"}}},
        {"two terminators: a record with no values", "a\r\n\t\r\n1\r\n\t\r\n\t\r\n", {"a"}, {{"1"}, {}}},
        {"blank line after the last terminator", "a\r\n\t\r\n1\r\n\t\r\n\r\n", {"a"}, {{"1"}, {""}}},
        {"last record without terminator", "a\r\nb\r\n\t\r\n1\r\n2", {"a", "b"}, {{"1", "2"}}},
        {"LF-only file is one line", "a\nb\n\t\n1\n\t\n", {"a\nb\n\t\n1\n\t\n"}, {}},
        {"letter and TAB is a value", "a\r\n\t\r\nx\t\r\n\t\r\n", {"a"}, {{"x\t"}}},
        {"TAB with blank is a value", "a\r\n\t\r\n\t \r\n\t\r\n", {"a"}, {{"\t "}}},
        {"CR alone ends lines", "a\rb\r\t\r1\r2\r\t\r", {"a", "b"}, {{"1", "2"}}},
        {"text after 0x1A is never read",
         "a\r\n\t\r\n1\r\n\t\r\n\x1A"
         "2\r\n\t\r\n",
         {"a"},
         {{"1"}}},
        {"0x1A inside a value",
         "a\r\n\t\r\n12\x1A"
         "3\r\n\t\r\n",
         {"a"},
         {{"12"}}},
        {"empty values", "a\r\nb\r\n\t\r\n\r\n\r\n\t\r\n", {"a", "b"}, {{"", ""}}},
        {"longer and shorter records", "a\r\n\t\r\n1\r\n2\r\n3\r\n\t\r\n\t\r\n", {"a"}, {{"1", "2", "3"}, {}}},
    };
    for (const Case& c : cases) {
        const Table table = ReadTable(c.bytes);
        EXPECT_EQ(table.fieldNames, c.names) << c.what;
        EXPECT_EQ(table.records, c.records) << c.what;
    }
}

TEST(TabDBFile, FieldByNameIgnoresCaseAndTakesTheFirstOfTwo) {
    TempFile file("hint\r\naction\r\nHINT\r\n\t\r\nfirst\r\n\r\nsecond\r\nextra\r\n\t\r\nshort\r\n\t\r\n");
    // The table object is a temporary that is gone after this statement, so the reader has to work
    // without it. It already stands on the first record, with no call to First.
    auto reader = TTabDBFile(file.Path()).OpenRecordset(fmOpenRead);
    // The first column matches by ignoring case and wins over the third, although that one is
    // spelled exactly as asked.
    EXPECT_EQ(reader->FieldByName("HINT"), "first");
    EXPECT_EQ(reader->FieldByName("Action"), "");
    EXPECT_EQ(reader->FieldByName("missing"), "");
    EXPECT_EQ(reader->ValueAt(3), "extra") << "values past the header stay reachable";
    EXPECT_EQ(reader->ValueAt(4), "");
    EXPECT_EQ(reader->ValueAt(-1), "");
    ASSERT_NE(reader->Next(), nullptr);
    EXPECT_EQ(reader->FieldByName("hint"), "short");
    EXPECT_EQ(reader->FieldByName("action"), "") << "a record shorter than the header";
    EXPECT_EQ(reader->Next(), nullptr);
}

TEST(TabDBFile, FirstRereadsFromTheStart) {
    TempFile file("a\r\n\t\r\n1\r\n\t\r\n2\r\n\t\r\n");
    auto reader = TTabDBFile(file.Path()).OpenRecordset(fmOpenRead);
    // Opening already stands on record 1, so Next goes straight to record 2.
    ASSERT_NE(reader->Next(), nullptr);
    EXPECT_EQ(reader->ValueAt(0), "2");
    ASSERT_NE(reader->First(), nullptr);
    EXPECT_EQ(reader->ValueAt(0), "1");
    EXPECT_EQ(reader->FieldNames(), TStringList{"a"});
}

TEST(TabDBFile, MissingFileReadsAsNoRecordsWithTheSystemsMessage) {
    TTabDBFile table("/nonexistent/folder/groups.tbl");
    auto reader = table.OpenRecordset(fmOpenRead);
    EXPECT_EQ(reader->First(), nullptr);
    EXPECT_TRUE(reader->FieldNames().empty());
    EXPECT_EQ(reader->LastError(), "No such file or directory");
    EXPECT_TRUE(reader->Reset() == false);
}

TEST(TabDBFile, OnlyTheReadOnlyModeIsAccepted) {
    TempFile file("a\r\n");
    TTabDBFile table(file.Path());
    for (int mode : {1, 2, 0x20, -1}) {
        try {
            table.OpenRecordset(mode);
            // Does not end the test, so the remaining modes are still tried.
            ADD_FAILURE() << "mode " << mode << " accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Invalid mode for open. Only fmOpenRead is supported.");
        }
    }
}

TEST(TabDBFile, ReadingAFolderIsAnInputOutputErrorNotACrash) {
    TempFile file("");
    TTabDBFile table(file.Folder());
    auto reader = table.OpenRecordset(fmOpenRead);
    EXPECT_EQ(reader->First(), nullptr);
    // On Linux a folder can be opened for reading, and it is the read that fails, with this text
    // for EISDIR.
    EXPECT_EQ(reader->LastError(), "Is a directory");
}
