// A group's programs view their table's bytes, read once into memory: their values as the lines
// of their record, kept when the file changes, copied into strings only when one is changed.

#include "common/CatalogueFolder.h"
#include "common/SystemCallFaults.h"
#include "model/Groups.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/ImageListReader.h"
#include "storage/TableWriter.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// A group's table of `records` programs, ten to a category, each record of the 19 fields.
QByteArray ProgramTableBytes(int records) {
    QByteArray bytes;
    for (const std::string& name : Columns()) bytes += QByteArray::fromStdString(name) + "\r\n";
    bytes += "\t\r\n";
    for (int r = 0; r < records; ++r) {
        bytes += "Igre\r\nKategorija " + QByteArray::number(r / 10) + "\r\nProgram " + QByteArray::number(r) + "\r\n";
        for (int v = 3; v < 19; ++v) bytes += "v" + QByteArray::number(v) + "\r\n";
        bytes += "\t\r\n";
    }
    return bytes;
}

std::vector<std::vector<std::string>> AllValues(const TGroup& group) {
    std::vector<std::vector<std::string>> values;
    for (int c = 0; c < group.CategoryCount(); ++c)
        for (int p = 0; p < group.Categories(c)->Count(); ++p)
            values.push_back(group.Categories(c)->ItemAt(p)->Values.ToVector());
    return values;
}

// The group's table as a save writes it: the column list, then each program's values.
QByteArray Written(const TGroup& group) {
    TTableWriter table;
    table.Block(Columns());
    for (int c = 0; c < group.CategoryCount(); ++c)
        for (int p = 0; p < group.Categories(c)->Count(); ++p) table.Block(group.Categories(c)->ItemAt(p)->Values);
    return table.Bytes();
}

}  // namespace

TEST(ProgramTable, ProgramsViewTheBytesTheyReadAndKeepThemWhenTheFileIsRewrittenInPlace) {
    CatalogueFolder folder;
    const QByteArray bytes = ProgramTableBytes(500);
    folder.Write("0.tbl", bytes);
    TGroup group;
    LoadGroupCategories(folder.Path(), group, 0);
    ASSERT_EQ(group.CategoryCount(), 50);
    const TProgram* last = group.Categories(49)->ItemAt(9);
    EXPECT_TRUE(last->Values.Viewed());
    EXPECT_EQ(last->Title(), "Program 499");
    EXPECT_EQ(last->Values.size(), 19u);
    EXPECT_EQ(last->Values[18], "v18");
    EXPECT_EQ(Written(group), bytes) << "every value read, in order, and written back as it was";
    const auto before = AllValues(group);

    // Another program rewrites the same file in place, shorter: a mapping would now show its bytes,
    // or zeros where it ends.
    QFile file(folder.Path() + "0.tbl");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(100, 'x'));
    file.close();
    EXPECT_EQ(AllValues(group), before);
    EXPECT_EQ(Written(group), bytes);
}

// Values are the record's lines: CR LF or CR alone ends one, a lone LF stays inside it, and an
// empty line is an empty value. Records longer or shorter than the header keep what they hold.
TEST(ProgramTable, ValuesAreTheLinesOfTheirRecord) {
    CatalogueFolder folder;
    QByteArray bytes;
    for (const std::string& name : Columns()) bytes += QByteArray::fromStdString(name) + "\r\n";
    bytes += "\t\r\n";
    bytes += "Igre\rAkcija\r\nTwo\nlines\r\r\nlast\r\n\t\r\n";  // four values, one of them empty
    bytes += "Igre\r\nAkcija\r\n";
    for (int v = 2; v < 21; ++v) bytes += "w" + QByteArray::number(v) + "\r\n";
    bytes += "\t\r\n";
    bytes += "Igre\r\nAkcija\r\nno line end";  // the file's last record, never closed
    folder.Write("0.tbl", bytes);
    TGroup group;
    // Records shorter than the header are given its missing fields, empty, and the table is not
    // saved over.
    EXPECT_THROW(LoadGroupCategories(folder.Path(), group, 0), EFileReadError);
    ASSERT_EQ(group.CategoryCount(), 1);
    const TCategory& category = *group.Categories(0);
    ASSERT_EQ(category.Count(), 3);
    std::vector<std::string> longer{"Igre", "Akcija"};
    for (int v = 2; v < 21; ++v) longer.push_back("w" + std::to_string(v));
    std::vector<std::vector<std::string>> expected{
        {"Igre", "Akcija", "Two\nlines", "", "last"}, longer, {"Igre", "Akcija", "no line end"}};
    for (auto& values : expected) values.resize(std::max(values.size(), Columns().size()));
    for (int p = 0; p < 3; ++p) {
        const TProgramValues& values = category.ItemAt(p)->Values;
        EXPECT_EQ(values, expected[p]) << "program " << p;
        ASSERT_EQ(values.size(), expected[p].size());
        for (size_t v = 0; v < values.size(); ++v)
            EXPECT_EQ(values[v], expected[p][v]) << "program " << p << " value " << v;
    }
}

// A changed program holds strings of its own; the others still view the table, unchanged.
TEST(ProgramTable, AChangeCopiesOnlyTheProgramChanged) {
    CatalogueFolder folder;
    folder.Write("0.tbl", ProgramTableBytes(20));
    TGroup group;
    LoadGroupCategories(folder.Path(), group, 0);
    const auto before = AllValues(group);
    TProgram* changed = group.Categories(0)->Items(3);
    changed->Vendor("Lumora");
    changed->Values.push_back("one more");
    EXPECT_FALSE(changed->Values.Viewed());
    EXPECT_EQ(changed->Vendor(), "Lumora");
    EXPECT_EQ(changed->Values.size(), 20u);
    EXPECT_EQ(changed->Values[19], "one more");
    EXPECT_EQ(changed->Title(), "Program 3");
    auto expected = before;
    expected[3][ColumnOf(TProgramField::Vendor)] = "Lumora";
    expected[3].push_back("one more");
    EXPECT_EQ(AllValues(group), expected);
    EXPECT_TRUE(group.Categories(0)->ItemAt(2)->Values.Viewed());
    EXPECT_TRUE(group.Categories(0)->ItemAt(4)->Values.Viewed());

    // Copies stand apart from their original, viewed or not.
    for (const TProgram* original : std::vector<const TProgram*>{group.Categories(0)->ItemAt(2), changed}) {
        TProgramValues copy = original->Values;
        EXPECT_EQ(copy, original->Values);
        copy.Set(0, "copy");
        EXPECT_EQ(original->Values[0], "Igre");
        EXPECT_EQ(copy[0], "copy");
    }
}

// A read that fails part-way: the programs of the records read whole stay, the record the error
// cut is left out, and the failure is reported.
TEST(ProgramTable, ARecordCutByAReadErrorIsLeftOut) {
    CatalogueFolder folder;
    const QByteArray whole = ProgramTableBytes(3);
    folder.Write("0.tbl", whole + "Igre\r\nKategorija 0\r\nHalf a record");
    const QByteArray path = QFile::encodeName(folder.Path() + "0.tbl");
    int reads = 0;
    // The file grows while it is read, so that a second read is needed; that one fails.
    ScopedSystemCallHook grows([&](TSystemCall call, const QByteArray& file) {
        if (call != TSystemCall::Read || !file.endsWith("/0.tbl")) return 0;
        if (++reads == 1) {
            QFile more(QString::fromLocal8Bit(path));
            if (more.open(QIODevice::Append)) more.write("\r\nmore\r\n");
            return 0;
        }
        return EIO;
    });
    TGroup group;
    try {
        LoadGroupCategories(folder.Path(), group, 0);
        ADD_FAILURE() << "no failure reported";
    } catch (const EFileReadError& e) {
        EXPECT_TRUE(e.Message().endsWith(": Input/output error")) << e.Message().toStdString();
    }
    EXPECT_EQ(reads, 2);
    ASSERT_EQ(group.CategoryCount(), 1);
    EXPECT_EQ(group.Categories(0)->Count(), 3);
    EXPECT_EQ(Written(group), whole);
}

// A program's picture is made from the strip entry the load noted when it is first asked for: the
// same picture a read of that entry gives, saved as the very bytes it was read from.
TEST(ProgramTable, APictureIsMadeFromItsStripEntryWhenFirstAskedFor) {
    CatalogueFolder folder;
    folder.Write("0.tbl", ProgramTableBytes(4));
    folder.Strip("0.img", 3, Qt::blue);  // one program short of a picture
    TGroup group;
    LoadGroupCategories(folder.Path(), group, 0);
    ASSERT_EQ(group.CategoryCount(), 1);
    TImageListReader strip(folder.Path() + "0.img");
    strip.Open();
    for (int p = 0; p < 3; ++p) {
        TBitmap read;
        strip.ReadBitmap(read);
        const TProgram& program = *group.Categories(0)->ItemAt(p);
        EXPECT_EQ(program.Picture().Width(), p + 1);
        EXPECT_EQ(program.Picture().Height(), 2);
        EXPECT_TRUE(program.Picture().FromSource());
        EXPECT_EQ(program.Picture().SavedBytes(), read.SavedBytes()) << "picture " << p;
        EXPECT_EQ(program.Picture().Image().pixelColor(0, 1), QColor(Qt::blue));
    }
    EXPECT_TRUE(group.Categories(0)->ItemAt(3)->Picture().Empty());
    EXPECT_FALSE(group.Categories(0)->ItemAt(3)->Picture().HasEntry());

    // A picture set over the entry replaces it.
    TProgram* changed = group.Categories(0)->Items(1);
    changed->SetPicture(CatalogueFolder::Solid(5, 4, Qt::green));
    EXPECT_EQ(changed->Picture().Width(), 5);
    EXPECT_FALSE(changed->Picture().FromSource());
    EXPECT_EQ(changed->Picture().Image().pixelColor(4, 3), QColor(Qt::green));
}
