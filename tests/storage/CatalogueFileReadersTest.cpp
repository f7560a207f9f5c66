/*
 * Exercises the loaders that turn a catalogue folder's tables, picture strips and caption into
 * groups, categories, programs, banners and the index. Each test builds its input in a
 * CatalogueFolder, runs one loader, or towards the end the whole-catalogue load, and compares the
 * resulting model with literals or with what it wrote. Tables hold records of named fields and
 * strips hold pictures matched to those records by position, so many cases vary how far the two
 * agree. Several tests inspect the model after a failure, because what could be read has to stay
 * in it.
 */
#include "common/CatalogueFolder.h"
#include "common/SystemCallFaults.h"
#include "model/Banners.h"
#include "model/Catalogue.h"
#include "model/Groups.h"
#include "model/IndexTable.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/ReleaseFolderLoad.h"
#include "storage/TabDBFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <set>

namespace {

// The program columns with the category and title filled in; the rest empty.
std::vector<std::string> Header() { return Columns(); }

// Flattens a group into one string, so one comparison covers category names, order and counts.
// Titles run together without a separator: category A with titles 1 and 2, then B with 3, gives
// A(12)B(3), the same as A with a single title 12. Expected strings have to be built the same way.
std::string Layout(const TGroup& group) {
    std::string layout;
    for (int c = 0; c < group.CategoryCount(); ++c) {
        const TCategory* category = group.Categories(c);
        layout += category->Name + "(";
        for (int p = 0; p < category->Count(); ++p) layout += category->ItemAt(p)->Title();
        layout += ")";
    }
    return layout;
}

}  // namespace

// The optional keeps two inputs apart: a file that starts with a line end has an empty first line
// and gives an empty string, while a zero-byte file has no line at all and gives nullopt.
TEST(CatalogueFileReaders, CaptionIsTheFirstLine) {
    // A file holding more than its line is read up to it, and then fails: a save would drop the rest.
    struct Case {
        QByteArray bytes;
        std::optional<std::string> caption;
        // True when something other than empty lines or a bare end mark follows the first line.
        bool more = false;
    } cases[] = {
        {"Lumora 35\r\nrest", "Lumora 35", true},
        {"Lumora 35\nrest", "Lumora 35", true},
        {"Lumora 35\r\n\r\n\nrest\r\n", "Lumora 35", true},
        {"Lumora 35\x1A"
         "old",
         "Lumora 35", true},
        {"Lumora 35", "Lumora 35"},
        {"Lumora 35\r\n\r\n\n", "Lumora 35"},  // empty lines hold nothing to lose
        {"Lumora 35\r\n\x1A", "Lumora 35"},
        {"\r\nLumora", "", true},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        CatalogueFolder folder;
        folder.Write("caption.txt", c.bytes);
        // Passed in rather than returned, because a throwing call could not hand back a result.
        // The check after the branch then applies to both outcomes: "Lumora 35\nrest" raises and
        // still leaves "Lumora 35" here.
        std::optional<std::string> caption;
        if (c.more) {
            EXPECT_THROW(ReadCaption(folder.Path(), caption), EFileReadError);
        } else {
            EXPECT_NO_THROW(ReadCaption(folder.Path(), caption));
        }
        EXPECT_EQ(caption, c.caption);
    }
    CatalogueFolder empty;
    // A folder without the file is an open error, unlike the zero-byte file above, which reads as
    // no caption without raising.
    EXPECT_THROW(ReadCaption(empty.Path()), EFOpenError);
}

// Types are text turned into numbers, and text that is no number counts as 0 instead of failing
// the load. The rows pin the edges: a leading blank is accepted, so " 7" is 7, a trailing one is
// not, so "7 " is 0, and a dollar sign starts a hexadecimal number, so "$A" is 10.
TEST(CatalogueFileReaders, GroupsWithTypesNamesAndPictures) {
    CatalogueFolder folder;
    folder.Table("groups.tbl", {{"type", "name"},
                                {"1", "Indeks"},
                                {"x", "Igre"},
                                {"", "Alati"},
                                {" 7", "Sedam"},
                                {"7 ", "Nula"},
                                {"$A", "Deset"}});
    folder.Strip("groups.img", 6);
    TGroups groups;
    LoadGroupList(folder.Path(), groups);
    ASSERT_EQ(groups.Count(), 6);
    const int types[] = {1, 0, 0, 7, 0, 10};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(groups.Items(i)->GroupType, types[i]) << i;
        // Entry i of the strip is i + 1 pixels wide, so the width tells which entry a picture came
        // from. A reader that skipped or repeated an entry would shift the widths after it.
        EXPECT_EQ(groups.Items(i)->Picture().Width(), i + 1) << "entry i belongs to group i";
    }
    EXPECT_EQ(groups.Items(1)->Name(), "Igre");
}

// Each block has its own folder and its own TGroups, so nothing loaded in one can satisfy the
// checks of the next.
TEST(CatalogueFileReaders, GroupFailures) {
    {
        CatalogueFolder folder;  // no groups.tbl: no groups and no error, even without a strip
        TGroups groups;
        LoadGroupList(folder.Path(), groups);
        EXPECT_EQ(groups.Count(), 0);
    }
    {
        CatalogueFolder folder;  // groups but no strip: the groups, without pictures, and no error
        folder.Table("groups.tbl", {{"type", "name"}, {"0", "A"}, {"0", "B"}});
        TGroups groups;
        LoadGroupList(folder.Path(), groups);
        ASSERT_EQ(groups.Count(), 2);
        EXPECT_TRUE(groups.Items(0)->Picture().Empty());
    }
    {
        CatalogueFolder folder;  // a strip shorter than its table: empty pictures, no error
        folder.Table("groups.tbl", {{"type", "name"}, {"0", "A"}, {"0", "B"}});
        folder.Strip("groups.img", 1);
        TGroups groups;
        LoadGroupList(folder.Path(), groups);
        EXPECT_FALSE(groups.Items(0)->Picture().Empty());
        EXPECT_TRUE(groups.Items(1)->Picture().Empty());
    }
}

// A new category opens when a record's category value differs from the one before it, not once for
// each distinct value. A, A, B, A therefore makes three categories, the last a second A, and a is
// apart from A because the comparison minds case. Merging or sorting would lose the order of the
// table.
TEST(CatalogueFileReaders, CategoriesFollowRunsOfTheCategoryValue) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> blocks;
        std::string layout;
    } cases[] = {
        {"A, A, B, A",
         {Header(), Program("A", "1"), Program("A", "2"), Program("B", "3"), Program("A", "4")},
         "A(12)B(3)A(4)"},
        {"values differing in case", {Header(), Program("a", "1"), Program("A", "2")}, "a(1)A(2)"},
        {"empty first category opens one",
         {Header(), Program("", "1"), Program("", "2"), Program("B", "3")},
         "(12)B(3)"},
        {"header spelled with capitals",
         {{"GROUP", "Category", "TITLE"}, {"g", "X", "1"}, {"g", "X", "2"}, {"g", "Y", "3"}},
         "X(12)Y(3)"},
        {"no category field: one category, values by their names",
         {{"group", "title"}, {"g", "1"}, {"g", "2"}},
         "(12)"},
        {"no records", {Header()}, ""},
    };
    for (const Case& c : cases) {
        CatalogueFolder folder;
        folder.Table("0.tbl", c.blocks);
        // A strip without entries is enough here: the layout does not depend on pictures, and
        // records outnumbering pictures raise nothing.
        folder.Strip("0.img", 0);
        TGroup group;
        LoadGroupCategories(folder.Path(), group, 0);
        std::string layout;
        for (int i = 0; i < group.CategoryCount(); ++i) {
            const TCategory* category = group.Categories(i);
            layout += category->Name + "(";
            for (int p = 0; p < category->Count(); ++p) {
                // Values stand in program column order, with the title at index 2, whatever the
                // header looked like. The case without a category field depends on it: its raw
                // record g, 1 has only two values and would add g through the fallback, while the
                // expected (12) needs the title moved to its program column.
                const auto& values = category->ItemAt(p)->Values;
                layout += values.size() > 2 ? values[2] : values[0];
            }
            layout += ")";
        }
        EXPECT_EQ(layout, c.layout) << c.what;
    }
}

TEST(CatalogueFileReaders, RecordsKeepTheirValuesAsReadAndPicturesFollowInOrder) {
    CatalogueFolder folder;
    // One value more than the header names. It has to survive at the end of Values, which the
    // comparison with longer below checks.
    auto longer = Program("B", "3");
    longer.push_back("extra");
    // Four records fall into two categories, A with the first two and B with the long and the
    // short one, against three pictures in the strip.
    folder.Table("2.tbl", {Header(), Program("A", "1"), Program("A", "2"), longer, {"g", "B"}});
    folder.Strip("2.img", 3);
    TGroup group;
    // The short record is shown, but the table is not saved over.
    EXPECT_THROW(LoadGroupCategories(folder.Path(), group, 2), EFileReadError);
    // The group is inspected after the load has raised. All four records have to be in it by then,
    // so the failure must neither discard the model nor stop the reading at the short record.
    ASSERT_EQ(group.CategoryCount(), 2);
    EXPECT_EQ(group.Categories(1)->ItemAt(0)->Values, longer);
    std::vector<std::string> padded(Columns().size());
    padded[0] = "g";
    padded[1] = "B";
    EXPECT_EQ(group.Categories(1)->ItemAt(1)->Values, padded) << "a short record is given its missing fields, empty";
    EXPECT_EQ(group.Categories(1)->ItemAt(1)->Title(), "");
    // Pictures are counted through the whole table and do not start over with a category: the
    // second record of A has entry 2, and the first record of B goes on with entry 3.
    EXPECT_EQ(group.Categories(0)->ItemAt(1)->Picture().Width(), 2);
    EXPECT_EQ(group.Categories(1)->ItemAt(0)->Picture().Width(), 3);
    EXPECT_TRUE(group.Categories(1)->ItemAt(1)->Picture().Empty()) << "strip shorter than table";
}

TEST(CatalogueFileReaders, GroupFileFailures) {
    // Each case with the strip read after the table and with it read beside the table.
    for (const size_t besideFrom : {kStripBesideTableBytes, size_t{0}}) {
        SCOPED_TRACE(besideFrom);
        // The second value is the size from which a strip is read beside its table. With 0 even
        // these tiny files are read that way, and both ways have to give the same model and the
        // same exceptions.
        const TCatalogueLoadOptions options{kIndexSplitBytes, besideFrom};
        {
            CatalogueFolder folder;  // zero-byte table and strip: no categories, no error
            folder.Write("0.tbl", "");
            folder.Write("0.img", "");
            TGroup group;
            LoadGroupCategories(folder.Path(), group, 0, options);
            EXPECT_EQ(group.CategoryCount(), 0);
        }
        {
            CatalogueFolder folder;  // missing table and strip: no categories, and nothing to lose
            TGroup group;
            LoadGroupCategories(folder.Path(), group, 0, options);
            EXPECT_EQ(group.CategoryCount(), 0);
        }
        {
            CatalogueFolder folder;  // missing strip: programs without pictures, and no error
            folder.Table("0.tbl", {Header(), Program("A", "1")});
            TGroup group;
            LoadGroupCategories(folder.Path(), group, 0, options);
            EXPECT_EQ(Layout(group), "A(1)");
            EXPECT_TRUE(group.Categories(0)->ItemAt(0)->Picture().Empty());
        }
        // One good entry, then a bad one: with two programs the bad entry fails the load after
        // the first picture is in place; with one it is not read as a picture, but a save would
        // drop its bytes, which fails the strip all the same.
        for (const bool reached : {true, false}) {
            CatalogueFolder folder;
            std::vector<std::vector<std::string>> table = {Header(), Program("A", "1")};
            if (reached) table.push_back(Program("A", "2"));
            folder.Table("0.tbl", table);
            QBuffer strip;
            strip.open(QIODevice::WriteOnly);
            // Entries lie back to back with nothing between them, so the text written next starts
            // exactly where a second picture would.
            CatalogueFolder::Solid(4, 4, Qt::blue).SaveToStream(strip);
            strip.write("XXnot a bitmap at all, but long enough to be read as one");
            folder.Write("0.img", strip.data());
            TGroup group;
            if (reached) {
                EXPECT_THROW(LoadGroupCategories(folder.Path(), group, 0, options), EInvalidGraphic);
            } else {
                EXPECT_THROW(LoadGroupCategories(folder.Path(), group, 0, options), EFileReadError);
            }
            // Holds for both exceptions: the first picture was attached before the failure, and
            // neither path takes it away again.
            EXPECT_EQ(group.Categories(0)->ItemAt(0)->Picture().Width(), 4);
        }
        {
            CatalogueFolder folder;  // a strip that is there but cannot be read fails with no programs too
            folder.Write("0.tbl", "");
            // An entry of that name exists, so the load cannot treat the strip as absent, which
            // would be no error.
            ASSERT_TRUE(QDir(folder.Path()).mkdir("0.img"));
            TGroup group;
            try {
                LoadGroupCategories(folder.Path(), group, 0, options);
                ADD_FAILURE() << "a folder in the strip's place loaded";
            } catch (const Exception& e) {
                // Only the base class is caught, which leaves the exception type open; the message
                // has to name the strip and not the table.
                EXPECT_TRUE(e.Message().contains("0.img")) << e.Message().toStdString();
            }
        }
    }
}

// The files are written in capitals and mixed case. Where the file system keeps case apart, a
// lookup by exact name could miss them, and since an absent table or strip is no error the loads
// would pass quietly. The count, layout and width checks catch that.
TEST(CatalogueFileReaders, FilesAreFoundWithoutRegardToCase) {
    CatalogueFolder folder;
    folder.Table("GROUPS.TBL", {{"type", "name"}, {"0", "A"}});
    folder.Strip("Groups.Img", 1);
    folder.Table("0.TBL", {Header(), Program("A", "1")});
    folder.Strip("0.IMG", 1);
    TGroups groups;
    LoadGroupList(folder.Path(), groups);
    ASSERT_EQ(groups.Count(), 1);
    LoadGroupCategories(folder.Path(), *groups.Items(0), 0);
    EXPECT_EQ(Layout(*groups.Items(0)), "A(1)");
    EXPECT_EQ(groups.Items(0)->Categories(0)->ItemAt(0)->Picture().Width(), 1);
}

// Rows and value lists are kept separately: four records stay four rows, while repeated values
// collapse. Both lists begin with an empty string, so the empty disc of the last record adds
// nothing, and other values follow in the order they first appear, 5 before 12. Categories are
// compared without case and keep their first spelling, so igre and IGRE fall under Igre.
TEST(CatalogueFileReaders, IndexKeepsEveryRecordAndEachDistinctValueOnce) {
    CatalogueFolder folder;
    folder.Table(
        "index.tbl",
        {{"CD", "category", "title"}, {"5", "Igre", "a"}, {"12", "igre", "b"}, {"5", "Alati", "c"}, {"", "IGRE", "d"}});
    TIndexTable index;
    LoadIndexTable(folder.Path(), index);
    EXPECT_EQ(index.Columns, (std::vector<std::string>{"CD", "category", "title"}));
    EXPECT_EQ(index.Rows.size(), 4u);
    EXPECT_EQ(index.Discs.Values(), (std::vector<std::string_view>{"", "5", "12"}));
    EXPECT_EQ(index.Categories.Values(), (std::vector<std::string_view>{"", "Igre", "Alati"}));

    // An absent index.tbl is an empty index and no error; the disc list still has its leading
    // empty entry.
    CatalogueFolder empty;
    TIndexTable none;
    LoadIndexTable(empty.Path(), none);
    EXPECT_TRUE(none.Rows.empty());
    EXPECT_EQ(none.Discs.Values(), std::vector<std::string_view>{""});
}

// The second record stops after two values, while the header puts category at index 2, hence the 2
// in the message. Its disc 6 is already listed and its row already stored when the load raises,
// and the third record is not reached, so 7 does not appear.
TEST(CatalogueFileReaders, IndexRecordWithoutADiscRaisesAndKeepsWhatWasRead) {
    CatalogueFolder folder;
    folder.Table("index.tbl", {{"cd", "title", "category"}, {"5", "a", "Igre"}, {"6", "b"}, {"7", "c", "x"}});
    TIndexTable index;
    try {
        LoadIndexTable(folder.Path(), index);
        FAIL() << "no error";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (2)");
    }
    EXPECT_EQ(index.Rows.size(), 2u) << "the failing record stays";
    EXPECT_EQ(index.Discs.Values(), (std::vector<std::string_view>{"", "5", "6"}));

    // Here the header itself names no cd field, so the load raises although the record has a value
    // for each field named.
    CatalogueFolder noDisc;
    noDisc.Table("index.tbl", {{"title", "category"}, {"a", "Igre"}});
    TIndexTable other;
    EXPECT_THROW(LoadIndexTable(noDisc.Path(), other), EListError);
}

namespace {

// The records of a table as the record-by-record reader sees them.
std::vector<std::vector<std::string>> RecordsByReader(const QString& path) {
    std::vector<std::vector<std::string>> records;
    TTabDBFile table(path);
    auto reader = table.OpenRecordset(fmOpenRead);
    for (const TStringList* record = reader->First(); record; record = reader->Next()) {
        // The record is copied before Eof is looked at, so the one on which the end is reported is
        // kept too. A null from First or Next ends the walk as well, which leaves the list empty
        // when First finds nothing.
        records.push_back(*record);
        if (reader->Eof()) break;
    }
    return records;
}

}  // namespace

// Runs the index loader and the record reader over the same bytes and requires identical columns
// and rows. No expected values are written down, so the test holds the two to each other: a change
// in how one of them splits lines or records has to be made in the other too.
TEST(CatalogueFileReaders, IndexReadsTheRecordsTheTableReaderReads) {
    const QByteArray header = "cd\r\ncategory\r\n\t\r\n";
    // The second input ends its lines with CR alone and gives its record a third value where the
    // header names two. The three short ones near the end stop after the header, stop before the
    // header's closing line, or hold nothing at all.
    const QByteArray cases[] = {
        header + "1\r\nA\r\n\t\r\n2\r\nB\r\n\t\r\n",
        "cd\rcategory\r\t\r1\rA\rtitle\r\t\r",
        header + "1\nx\r\nA\r\n\t\n\r\n\t\r\n",                     // lone LFs stay in values
        header + "1\r\nA\r\n\t\r\n2\r\nB\x1A\r\n\t\r\n3\r\nC\r\n",  // the end mark ends the text
        header + "1\r\nA\r\n\t\r\n2\r\nB",                          // no terminator, no last line end
        header + "1\r\nA\r\r\n\r\n\t\r\n",                          // empty values
        header,
        "cd\r\ncategory",
        "",
        header + QByteArray(61, 'z') + "\r\nA\r\n\t\r\n" + QByteArray(62, 'w') + "\r\nB\r\n\t\r\n",
    };
    for (const QByteArray& bytes : cases) {
        CatalogueFolder folder;
        folder.Write("index.tbl", bytes);
        TIndexTable index;
        LoadIndexTable(folder.Path(), index);
        // The file name is joined on directly, here and in the other tests, so Path() has to end
        // with its separator.
        TTabDBFile table(folder.Path() + "index.tbl");
        EXPECT_EQ(index.Columns, table.OpenRecordset(fmOpenRead)->FieldNames()) << bytes.toStdString();
        std::vector<std::vector<std::string>> rows;
        for (const TIndexRow& row : index.Rows) {
            // The row is added before its values, so a record of no values still counts as an
            // empty row and keeps the two lists in step.
            rows.emplace_back();
            for (size_t i = 0; i < row.size(); ++i) rows.back().emplace_back(row[i]);
        }
        EXPECT_EQ(rows, RecordsByReader(folder.Path() + "index.tbl")) << bytes.toStdString();
    }
}

TEST(CatalogueFileReaders, IndexRowsOutliveCopiesAndLaterLoads) {
    CatalogueFolder folder;
    folder.Table("index.tbl", {{"cd", "category"}, {"5", "Igre"}});
    TIndexTable copy;
    {
        TIndexTable index;
        LoadIndexTable(folder.Path(), index);
        // A load adds to what the table already holds, so reading the one-record file twice gives
        // two rows.
        LoadIndexTable(folder.Path(), index);
        ASSERT_EQ(index.Rows.size(), 2u);
        copy = index;
    }
    // The source table is gone by now. Row 0 comes from the first load and row 1 from the second,
    // so the copy has to keep the text of both alive; rows pointing into memory that only index
    // owned would read freed bytes here.
    EXPECT_EQ(copy.Rows[0][1], "Igre");
    EXPECT_EQ(copy.Rows[1][0], "5");
}

// Durations are read as numbers with 0 for text that is none: "$A" is 10, "-5" stays negative, and
// "1 000" gives 0 because of the blank inside, not 1 from its leading digit.
TEST(CatalogueFileReaders, BannersWithTheirFieldsAndOwnPictures) {
    CatalogueFolder folder;
    folder.Table("banners.tbl", {{"hint", "action", "duration"},
                                 {"a", "http://a", "4000"},
                                 {"b", "", "$A"},
                                 {"c", "x", "-5"},
                                 {"d", "y", "1 000"}});
    folder.Strip("banners.img", 3);
    TBanners banners;
    LoadBannerList(folder.Path(), banners);
    ASSERT_EQ(banners.Count(), 4);
    EXPECT_EQ(banners.Items(0)->Action, "http://a");
    const int durations[] = {4000, 10, -5, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(banners.Items(i)->Duration, durations[i]) << i;
    EXPECT_EQ(banners.Items(2)->Picture()->Width(), 3);
    // Past the strip's end a banner still has a picture object, only an empty one. The check is an
    // ASSERT because the next line dereferences the pointer.
    ASSERT_NE(banners.Items(3)->Picture(), nullptr);
    EXPECT_TRUE(banners.Items(3)->Picture()->Empty()) << "past the strip's end";
    EXPECT_EQ(banners.CurrentIndex(), 3) << "the cursor on the last banner added";

    CatalogueFolder noStrip;
    noStrip.Table("banners.tbl", {{"hint", "action", "duration"}, {"a", "", "1"}});
    TBanners kept;
    LoadBannerList(noStrip.Path(), kept);  // no strip: no pictures, and nothing a save could lose
    EXPECT_EQ(kept.Count(), 1);
    // Without a strip the picture may be null or empty and the test accepts either; the null test
    // has to come first, as the second half dereferences.
    EXPECT_TRUE(!kept.Items(0)->Picture() || kept.Items(0)->Picture()->Empty());
}

// Values are read by the header's names: a table whose fields are in another order reads as the
// same records, a field the header lacks reads as empty, and a field the program does not know
// (or a header that is one long line, as LF-only line ends read) fails the file, since saving
// would drop what it holds.
TEST(CatalogueFileReaders, ValuesAreReadByTheHeadersNames) {
    // Header and record are reversed together, so each value stays under its own field name. A
    // loader going by position would put the value at index 18, the last of the 19 columns, into
    // the first one.
    std::vector<std::string> reordered(Columns().rbegin(), Columns().rend());
    std::vector<std::string> record = Program("Igre", "Šah");
    record[18] = "setup\\sah.exe";
    std::vector<std::string> reversed(record.rbegin(), record.rend());
    {
        CatalogueFolder folder;
        folder.Table("0.tbl", {reordered, reversed});
        folder.Strip("0.img", 1);
        TGroup group;
        LoadGroupCategories(folder.Path(), group, 0);
        ASSERT_EQ(group.CategoryCount(), 1);
        EXPECT_EQ(group.Categories(0)->Name, "Igre");
        EXPECT_EQ(group.Categories(0)->ItemAt(0)->Values, record);
    }
    {
        CatalogueFolder folder;  // only three fields, in their own order
        folder.Table("0.tbl", {{"TITLE", "path", "category"}, {"Šah", "setup\\sah.exe", "Igre"}});
        folder.Strip("0.img", 1);
        TGroup group;
        LoadGroupCategories(folder.Path(), group, 0);
        // Fields the short header leaves out have to come back empty, so the record is as long as
        // a full one, and TITLE has to match the title column in spite of its capitals.
        std::vector<std::string> expected = Program("Igre", "Šah");
        expected[ColumnOf(TProgramField::Path)] = "setup\\sah.exe";
        EXPECT_EQ(group.Categories(0)->ItemAt(0)->Values, expected);
    }
    // The complete message is compared, so wording and spelling are fixed: NAME is reported as the
    // header writes it, though it clashes with name only when case is ignored. In the last case 4
    // << 20 gives a field name of 4,194,304 characters, which the message cuts to 40 followed by
    // three dots.
    struct Failing {
        const char* what;
        QString file;
        QByteArray bytes;
        QString reason;
    } failing[] = {
        {"a program field the program does not know", "0.tbl",
         "category\r\ntitle\r\nrating\r\n\t\r\nIgre\r\nŠah\r\n5\r\n\t\r\n",
         "It holds the field \"rating\", which this program does not know; saving would drop it"},
        {"a group field the program does not know", "groups.tbl",
         "type\r\nname\r\ncolour\r\n\t\r\n0\r\nIgre\r\nred\r\n\t\r\n",
         "It holds the field \"colour\", which this program does not know; saving would drop it"},
        {"a banner field the program does not know", "banners.tbl", "hint\r\naction\r\nduration\r\nsound\r\n\t\r\n",
         "It holds the field \"sound\", which this program does not know; saving would drop it"},
        {"a field named twice", "groups.tbl", "type\r\nname\r\nNAME\r\n\t\r\n0\r\nIgre\r\nGames\r\n\t\r\n",
         "It holds the field \"NAME\" twice; saving would keep only the first"},
        {"LF-only line ends", "0.tbl", "group\ncategory\ntitle\n\t\nx\nIgre\nŠah\n\t\n",
         "Its lines end with LF alone instead of CR LF, so it reads as one line and no records; saving would empty it"},
        // Megabytes of characters the collation ignores: named by their first 40.
        {"a field name of megabytes of control characters", "0.tbl",
         "category\r\n" + QByteArray(4 << 20, '\x01') + "\r\n\t\r\n",
         "It holds the field \"" + QString(40, QChar(1)) +
             "...\", which this program does not know; saving would drop it"},
    };
    for (const Failing& f : failing) {
        SCOPED_TRACE(f.what);
        CatalogueFolder folder;
        folder.Write(f.file, f.bytes);
        // Zero-byte strips hold nothing to lose and raise nothing, so the table under test is what
        // fails the load.
        folder.Write("0.img", "");
        folder.Write("groups.img", "");
        folder.Write("banners.img", "");
        try {
            if (f.file == "0.tbl") {
                TGroup group;
                LoadGroupCategories(folder.Path(), group, 0);
            } else if (f.file == "groups.tbl") {
                TGroups groups;
                LoadGroupList(folder.Path(), groups);
            } else {
                TBanners banners;
                LoadBannerList(folder.Path(), banners);
            }
            // ADD_FAILURE notes the failure and lets the remaining cases run, where FAIL would
            // leave the test.
            ADD_FAILURE() << "loaded whole";
        } catch (const EFileReadError& e) {
            EXPECT_EQ(e.Message().toStdString(),
                      ("Cannot read file " + folder.Path() + f.file + ": " + f.reason).toStdString());
        }
    }
}

TEST(CatalogueFileReaders, AGroupThatFailsCostsNoOtherGroupAndFailuresComeInTheGroupsOrder) {
    // The first group is much the largest and fails at its last picture; some of the groups
    // after it fail too, at their table or their strip. Every other group loads whole, and the
    // failures are noted group by group.
    constexpr int kGroups = 12;
    // These strips consist of nothing but the bad bytes, so even their first picture fails.
    // Together with group 0 and its strip and group 4 and its table, the failures sit at the
    // start, in the middle and at the last group.
    const std::set<int> badStrips = {1, 6, 11};
    const QByteArray notABitmap = "XXnot a bitmap at all, but long enough to be read as one";
    const int unreadableTable = 4;
    CatalogueFolder folder;
    std::vector<std::vector<std::string>> groupRows = {{"type", "name"}};
    for (int g = 0; g < kGroups; ++g) groupRows.push_back({"0", "G" + std::to_string(g)});
    folder.Table("groups.tbl", groupRows);
    folder.Strip("groups.img", kGroups);
    std::vector<std::string> layouts;
    for (int g = 0; g < kGroups; ++g) {
        // With 600 programs against 2, group 0 has by far the most to read. If failures were noted
        // as groups finished, it would tend to come late, and the order check below would catch
        // that.
        const int programs = g == 0 ? 600 : 2;
        std::vector<std::vector<std::string>> rows = {Header()};
        std::string layout = "K" + std::to_string(g) + "(";
        for (int p = 0; p < programs; ++p) {
            rows.push_back(Program("K" + std::to_string(g), std::to_string(p)));
            layout += std::to_string(p);
        }
        layouts.push_back(layout + ")");
        folder.Table(QString("%1.tbl").arg(g), rows);
        if (badStrips.count(g)) {
            folder.Write(QString("%1.img").arg(g), notABitmap);
        } else if (g == 0) {
            // 599 good pictures for 600 programs, then the bad bytes appended, so the failure
            // comes only at picture 600.
            folder.Strip("0.img", programs - 1);
            QFile strip(folder.Path() + "0.img");
            ASSERT_TRUE(strip.open(QIODevice::Append));
            strip.write(notABitmap);
        } else {
            folder.Strip(QString("%1.img").arg(g), programs);
        }
    }
    // Makes the first read of 4.tbl fail with EIO. It is set up after the files are written and
    // before the load, and the object has to stay in scope while the groups are read.
    ScopedSystemCallHook failing(FailNth(TSystemCall::Read, "/4.tbl", 1, EIO, true));
    TCatalogue catalogue;
    LoadCatalogueGroups(folder.Path(), catalogue);

    std::vector<QString> failed;
    for (const TLoadFailure& failure : catalogue.LoadFailures()) failed.push_back(QFileInfo(failure.Path).fileName());
    EXPECT_EQ(failed, (std::vector<QString>{"0.img", "1.img", "4.tbl", "6.img", "11.img"}));
    ASSERT_EQ(catalogue.Groups.Count(), kGroups);
    for (int g = 0; g < kGroups; ++g) {
        // This group's table could not be read, so there is no layout to compare. In the other
        // failing groups only the strip failed, and their records have to be complete.
        if (g == unreadableTable) continue;
        EXPECT_EQ(Layout(*catalogue.Groups.Items(g)), layouts[g]) << g;
        const TProgram& first = *catalogue.Groups.Items(g)->Categories(0)->ItemAt(0);
        // Empty exactly for the strips that are bad from their first byte. Group 0 is not in
        // badStrips, so its first picture has to be there although its strip fails later.
        EXPECT_EQ(first.Picture().Empty(), badStrips.count(g) == 1) << g;
        if (g == 0) {
            // Index 598 is program 599, the owner of the last good picture before the bad bytes.
            EXPECT_GT(catalogue.Groups.Items(0)->Categories(0)->ItemAt(598)->Picture().Width(), 0);
        }
    }
}

TEST(CatalogueFileReaders, TheGroupsAreListedOnceBeforeTheyLoadAndAfterAFailedList) {
    struct Case {
        const char* name;
        QByteArray strip;  // of groups.img; empty: two good pictures
        int listed;
    } cases[] = {
        {"a good list", {}, 2},
        {"a list whose strip is no bitmap", "not a bitmap", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogueFolder folder;
        folder.Table("groups.tbl", {{"type", "name"}, {"0", "A"}, {"0", "B"}});
        if (c.strip.isEmpty())
            folder.Strip("groups.img", 2);
        else
            folder.Write("groups.img", c.strip);
        for (int g = 0; g < 2; ++g) folder.Table(QString("%1.tbl").arg(g), {Header(), Program("K", "p")});
        TCatalogue catalogue;
        std::vector<int> told;
        // Stays -1 if the callback does not run, so that cannot pass for the expected 0. If the
        // callback came after the groups had loaded, it would be 1, for the single category K.
        int loadedWhenTold = -1;
        LoadCatalogue(folder.Path(), catalogue, {}, [&](int groups) {
            told.push_back(groups);
            loadedWhenTold = catalogue.Groups.Count() > 0 ? catalogue.Groups.Items(0)->CategoryCount() : 0;
        });
        // Comparing the whole vector checks both the count passed on and that the callback ran
        // exactly once, also when the group strip is bad: the records of groups.tbl are listed
        // with or without their pictures.
        EXPECT_EQ(told, std::vector<int>{c.listed});
        EXPECT_EQ(catalogue.Groups.Count(), c.listed);
        EXPECT_EQ(loadedWhenTold, 0) << "told before the groups load";
    }
}

namespace {

// A picture strip of `count` entries of 4 × 4, and the bytes of one.
QByteArray FourByFour(int count) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Entries of one size follow each other directly, so a strip with one picture too many exceeds
    // its records by exactly the size of FourByFour(1), the number the messages below expect.
    for (int i = 0; i < count; ++i) CatalogueFolder::Solid(4, 4, Qt::blue).SaveToStream(buffer);
    return buffer.data();
}

// Writes one value per line, ended by CR LF, and closes each block, the header included, with a
// line holding a tab. The block type, name becomes three lines; an empty block becomes the tab
// line alone, which reads as a record of 0 values.
QByteArray TableOf(const std::vector<std::vector<std::string>>& blocks) {
    QByteArray bytes;
    for (const auto& block : blocks) {
        for (const std::string& value : block) bytes += QByteArray::fromStdString(value) + "\r\n";
        bytes += "\t\r\n";
    }
    return bytes;
}

// A disc of one group of two programs and one banner, every file in the writer's form.
void SmallDisc(const CatalogueFolder& folder) {
    // The strips hold exactly as many pictures as their tables have records, 1, 2 and 1, so the
    // folder loads whole until a case replaces a file. No index.tbl is written, and the load
    // counts as whole without it.
    folder.Write("caption.txt", "Lumora 35\r\n");
    folder.Write("groups.tbl", TableOf({{"type", "name"}, {"0", "Igre"}}));
    folder.Write("groups.img", FourByFour(1));
    folder.Write("0.tbl", TableOf({Header(), Program("A", "1"), Program("A", "2")}));
    folder.Write("0.img", FourByFour(2));
    folder.Write("banners.tbl",
                 TableOf({{"hint", "action", "duration"}, {"Lumora", "http://lumora.example/", "4000"}}));
    folder.Write("banners.img", FourByFour(1));
}

}  // namespace

// Whatever a file holds that a save would not write back fails the file, so that Save refuses;
// what a save writes back as it was read, or what holds nothing, does not.
TEST(CatalogueFileReaders, WhatASaveWouldDropFailsItsFile) {
    const QByteArray entry = FourByFour(1);
    // Cut down to its first 2 values of 19, the group and the category, so the title and all that
    // follows are gone from the record.
    std::vector<std::string> cut = Program("A", "2");
    cut.resize(2);
    // The numbers in the reasons follow from the bytes: old after the mark is 3 bytes, and old
    // with CR LF is 5. Records are numbered from 1 without the header, so the cut record after one
    // good program is record 2, and the lone tab line after two is record 3.
    struct Case {
        const char* what;
        QString file;
        QByteArray bytes;
        QString reason;  // empty: the catalogue loads whole
    } cases[] = {
        {"a second caption line", "caption.txt", "Lumora 35\r\nLumora 36\r\n",
         "It holds more than one line; the caption is the first, and saving would drop the others"},
        {"caption text after the end-of-file mark", "caption.txt",
         "Lumora 35\x1A"
         "old",
         "It holds 3 bytes after its end-of-file mark (byte 0x1A), which are never read; saving would drop them"},
        {"empty lines after the caption", "caption.txt", "Lumora 35\r\n\r\n", ""},
        {"group table text after its mark", "groups.tbl",
         TableOf({{"type", "name"}, {"0", "Igre"}}) + "\x1A"
                                                      "old\r\n",
         "It holds 5 bytes after its end-of-file mark (byte 0x1A), which are never read; saving would drop them"},
        {"a mark with nothing after it", "groups.tbl", TableOf({{"type", "name"}, {"0", "Igre"}}) + "\x1A", ""},
        {"a group value past the header", "groups.tbl", TableOf({{"type", "name"}, {"0", "Igre", "Games"}}),
         "Record 1 holds 3 values where its header names 2 fields; saving would drop the others"},
        {"an empty value past the header", "groups.tbl", TableOf({{"type", "name"}, {"0", "Igre", ""}}), ""},
        {"a banner value past the header", "banners.tbl",
         TableOf({{"hint", "action", "duration"}, {"Lumora", "http://lumora.example/", "4000", "loud"}}),
         "Record 1 holds 4 values where its header names 3 fields; saving would drop the others"},
        {"program table text after its mark", "0.tbl",
         TableOf({Header(), Program("A", "1"), Program("A", "2")}) + "\x1A"
                                                                     "old",
         "It holds 3 bytes after its end-of-file mark (byte 0x1A), which are never read; saving would drop them"},
        {"a program record cut short", "0.tbl", TableOf({Header(), Program("A", "1"), cut}),
         "Record 2 holds 2 values where its header names 19 fields; saving would write it with empty values in their "
         "place"},
        {"a lone closing line", "0.tbl", TableOf({Header(), Program("A", "1"), Program("A", "2"), {}}),
         "Record 3 holds 0 values where its header names 19 fields; saving would write it with empty values in their "
         "place"},
        {"a group picture past the groups", "groups.img", FourByFour(2),
         QStringLiteral("It holds %1 bytes after the pictures of its records; saving would drop them")
             .arg(entry.size())},
        {"a program picture past the programs", "0.img", FourByFour(3),
         QStringLiteral("It holds %1 bytes after the pictures of its records; saving would drop them")
             .arg(entry.size())},
        {"bytes after the last program picture", "0.img", FourByFour(2) + "junk",
         "It holds 4 bytes after the pictures of its records; saving would drop them"},
        {"a banner picture past the banners", "banners.img", FourByFour(2),
         QStringLiteral("It holds %1 bytes after the pictures of its records; saving would drop them")
             .arg(entry.size())},
        {"a program strip shorter than its table", "0.img", FourByFour(1), ""},
    };
    for (const size_t besideFrom : {kStripBesideTableBytes, size_t{0}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (besideFrom ? "" : ", the strip read beside its table"));
            CatalogueFolder folder;
            SmallDisc(folder);
            // Replaces one file of the complete disc, so a failure can only come from the case.
            // Swapping the two calls would put the good file back.
            folder.Write(c.file, c.bytes);
            TCatalogue catalogue;
            LoadCatalogue(folder.Path(), catalogue, {kIndexSplitBytes, besideFrom});
            if (c.reason.isEmpty()) {
                EXPECT_TRUE(catalogue.LoadedWhole()) << catalogue.FilesNotLoaded().join(' ').toStdString();
                continue;
            }
            EXPECT_EQ(catalogue.FilesNotLoaded(), QStringList{c.file});
            // Stops the test here if the count is off, because the next line indexes the first
            // failure.
            ASSERT_EQ(catalogue.LoadFailures().size(), 1u);
            EXPECT_EQ(catalogue.LoadFailures()[0].Message.toStdString(),
                      ("Cannot read file " + folder.Path() + c.file + ": " + c.reason).toStdString());
            // What was read is shown: the caption's first line, a short record with every field.
            EXPECT_EQ(catalogue.Caption, "Lumora 35");
            if (c.file == "0.tbl") {
                const TCategory* category = catalogue.Groups.Items(0)->Categories(0);
                // Path lies beyond the group and category fields, so a record left with its 2 or 0
                // values would have nothing there; the call shows that the short ones were filled
                // up.
                for (int p = 0; p < category->Count(); ++p) EXPECT_NO_THROW(category->ItemAt(p)->Path()) << p;
            }
        }
    }
    {
        CatalogueFolder folder;  // pictures in a group strip of a disc without groups
        SmallDisc(folder);
        // With only the header left, the one picture in groups.img belongs to no group and is left
        // over. The files 0.tbl and 0.img stay in the folder and are not reported, since no group
        // refers to them.
        folder.Write("groups.tbl", TableOf({{"type", "name"}}));
        TCatalogue catalogue;
        LoadCatalogue(folder.Path(), catalogue);
        EXPECT_EQ(catalogue.FilesNotLoaded(), QStringList{"groups.img"});
    }
}
