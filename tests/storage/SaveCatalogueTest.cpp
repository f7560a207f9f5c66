/*
 * Checks how a catalogue in memory becomes tables (.tbl), picture strips (.img) and a caption
 * file, and that the loaders read the same catalogue back. Writers such as WriteBanners put their
 * output into a TSaveTransaction opened on a folder, and Commit then puts the new files in place,
 * so the tests commit before they read. WriteCatalogue does the whole save in one call.
 * FindUnstorableValue works on the models alone and answers with a message when a value could not
 * survive the file format. Records and strip entries are matched by position, which is why several
 * tests look at what is written for a picture that is absent, cut short or without pixels.
 */
#include "common/CatalogueFolder.h"
#include "model/Banners.h"
#include "model/Category.h"
#include "model/Groups.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/SaveCatalogue.h"
#include "storage/SaveTransaction.h"

#include <QBuffer>
#include <QDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives "(missing)" rather than empty bytes, so a comparison with ""
// passes only when the file exists and is empty.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Hidden names are listed because a save's temporaries may start with a dot, and folders because
// one test puts a folder where a file should go. Sorting by name lets two listings be compared
// directly.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(SaveCatalogue, ExactBytesOfTheTablesAndStrips) {
    CatalogueFolder folder;
    TBanners banners;
    TBanner* banner = banners.AddNew();
    // The literal is in two pieces because a hex escape takes every hex digit that follows: in one
    // piece, the "a" of "ah" would become part of the escape.
    banner->Hint =
        "\x8A"
        "ah";  // Šah
    banner->Action = "http://a";
    banner->Duration = -250;
    banner->SetPicture(std::make_unique<TBitmap>(CatalogueFolder::Solid(2, 1, Qt::red)));
    TGroups groups;
    TGroup* group = groups.AddNew();
    group->GroupType = 1;
    group->Name("Indeks");
    TSaveTransaction save(folder.Path());
    WriteCaption(save, "Lumora 35");
    WriteBanners(save, banners);
    WriteGroupList(save, groups);
    // The number names the files, here 0.tbl and 0.img; it is passed in, not taken from the group.
    WriteGroupCategories(save, *group, 0);
    save.Commit();
    EXPECT_EQ(Read(folder.Path() + "caption.txt"), "Lumora 35\r\n");
    // A table is one value to a line, with a lone TAB line closing the record. The column names
    // form the first record, so one banner gives two closing TABs.
    EXPECT_EQ(Read(folder.Path() + "banners.tbl"),
              "hint\r\naction\r\nduration\r\n\t\r\n\x8A"
              "ah\r\nhttp://a\r\n-250\r\n\t\r\n");
    EXPECT_EQ(Read(folder.Path() + "groups.tbl"), "type\r\nname\r\n\t\r\n1\r\nIndeks\r\n\t\r\n");
    // Unlike the banner table, a group's table without programs has no column names either: the
    // file is there with no bytes.
    EXPECT_EQ(Read(folder.Path() + "0.tbl"), "") << "a group without programs";
    EXPECT_EQ(Read(folder.Path() + "0.img"), "");
    // A 2 by 1 picture drawn here: one 24-bit entry of 14 + 40 + 8 bytes.
    EXPECT_EQ(Read(folder.Path() + "banners.img").size(), 62);
    EXPECT_EQ(Entries(folder.Path()).filter(".saving").size(), 0) << "no temporaries left";

    TBanners back;
    LoadBannerList(folder.Path(), back);
    EXPECT_EQ(back.Items(0)->Duration, -250);
}

TEST(SaveCatalogue, NoBannersGiveTheHeaderAloneAndAnEmptyStrip) {
    CatalogueFolder folder;
    TSaveTransaction save(folder.Path());
    WriteBanners(save, TBanners());
    save.Commit();
    EXPECT_EQ(Read(folder.Path() + "banners.tbl"), "hint\r\naction\r\nduration\r\n\t\r\n");
    EXPECT_EQ(Read(folder.Path() + "banners.img"), "");
}

TEST(SaveCatalogue, ProgramsCarryTheirCategoryAndEmptyPicturesKeepTheirPlace) {
    CatalogueFolder folder;
    TGroup group;
    TCategory* games = group.Categories(group.AddNewCategory());
    games->Name = "Igre";
    games->AddNew()->Title("bez slike");
    // Three pixels wide, to be told apart from the placeholder, which is one wide.
    games->AddNew()->SetPicture(CatalogueFolder::Solid(3, 3, Qt::blue));
    games->Name = "Igre i zabava";  // renamed after the records were stamped
    group.AddNewCategory();         // an empty category writes nothing
    TSaveTransaction save(folder.Path());
    // The records must take the category's name as it is now. Were the name stamped by AddNew
    // written instead, the load below would give "Igre".
    WriteGroupCategories(save, group, 4);
    save.Commit();
    TGroup back;
    LoadGroupCategories(folder.Path(), back, 4);
    ASSERT_EQ(back.CategoryCount(), 1);
    EXPECT_EQ(back.Categories(0)->Name, "Igre i zabava");
    ASSERT_EQ(back.Categories(0)->Count(), 2);
    // Without an entry for the first program, the strip would begin with the blue picture and the
    // loader would give it to the wrong record.
    EXPECT_EQ(back.Categories(0)->ItemAt(0)->Picture().Width(), 1) << "a placeholder";
    EXPECT_EQ(back.Categories(0)->ItemAt(1)->Picture().Width(), 3) << "still with its own record";
}

TEST(SaveCatalogue, AFailedSaveLeavesEveryOldFileAndNoTemporaries) {
    CatalogueFolder folder;
    folder.Write("caption.txt", "Old caption\r\n");
    folder.Write("banners.tbl", "old banners");
    QDir(folder.Path()).mkdir("groups.img");  // cannot be replaced by a file
    // Taken after mkdir, so the folder named groups.img is part of what must still be there.
    const QStringList before = Entries(folder.Path());
    try {
        TSaveTransaction save(folder.Path());
        WriteCaption(save, "New");
        WriteBanners(save, TBanners());
        WriteGroupList(save, TGroups());
        save.Commit();
        FAIL() << "saved";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file " + folder.Path() + "groups.img");
    }
    // The listing below compares names only, so the old contents are checked on their own.
    EXPECT_EQ(Read(folder.Path() + "caption.txt"), "Old caption\r\n");
    EXPECT_EQ(Read(folder.Path() + "banners.tbl"), "old banners");
    EXPECT_EQ(Entries(folder.Path()), before);
}

TEST(SaveCatalogue, AFolderThatCannotBeWrittenIsCannotCreate) {
    // Outside the try block: opening a transaction on a folder that does not exist must not throw,
    // only the first write. The message names the catalogue file, not a temporary.
    TSaveTransaction save("/nonexistent/disc/");
    try {
        WriteCaption(save, "x");
        FAIL() << "written";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file /nonexistent/disc/caption.txt");
    }
}

TEST(SaveCatalogue, ReplacesTheFileTheLoaderReadWhateverItsCase) {
    CatalogueFolder folder;
    folder.Write("CAPTION.TXT", "Old\r\n");
    TSaveTransaction save(folder.Path());
    WriteCaption(save, "New");
    save.Commit();
    // The whole listing is compared, so a second caption.txt beside the old name would fail here
    // on a file system that tells case apart.
    EXPECT_EQ(Entries(folder.Path()), QStringList{"CAPTION.TXT"});
    EXPECT_EQ(Read(folder.Path() + "CAPTION.TXT"), "New\r\n");
}

TEST(SaveCatalogue, ValuesTheFilesCannotHoldAreFoundBeforeWriting) {
    TBanners banners;
    TGroups groups;
    TGroup* group = groups.AddNew();
    group->Name("Igre");
    TCategory* category = group->Categories(group->AddNewCategory());
    category->Name = "Logicke";
    TProgram* program = category->AddNew();
    program->Title("Sah");
    // Nothing is wrong yet, so the refusals below come from the spoiled values.
    EXPECT_FALSE(FindUnstorableValue("Lumora", banners, groups));
    struct Case {
        std::function<void()> spoil;
        const char* names;  // a piece the message must hold
    } cases[] = {
        {[&] { program->Description("two\r\nlines"); }, "\"description\" of program \"Sah\" in group \"Igre\""},
        {[&] { program->Vendor("\t"); }, "\"vendor\""},
        {[&] { group->Name("I\rgre"); }, "group 1"},
        {[&] { banners.AddNew()->Hint = "a\rb"; }, "\"hint\" of banner 1"},
    };
    // The faults pile up, as nothing is undone between cases: a message must name the newest fault
    // while the earlier ones are still in the models.
    for (const Case& c : cases) {
        c.spoil();
        const auto problem = FindUnstorableValue("Lumora", banners, groups);
        ASSERT_TRUE(problem) << c.names;
        EXPECT_TRUE(problem->contains(c.names)) << problem->toStdString();
    }
    EXPECT_TRUE(FindUnstorableValue("a\nb", TBanners(), TGroups()));
}

TEST(SaveCatalogue, ARecordCutBeforeItsCategoryIsRefusedBeforeWriting) {
    // A table cut inside a record leaves a program with too few values to stamp its category into.
    TGroups groups;
    TGroup* group = groups.AddNew();
    group->Name("Igre");
    TCategory* category = group->Categories(group->AddNewCategory());
    category->Name = "Logicke";
    // Replaces the values AddNew made with a single one, as a cut table would leave them.
    category->AddNew()->Values = {"Igre"};
    const auto problem = FindUnstorableValue("Lumora", TBanners(), groups);
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains("Program 1 of category \"Logicke\" in group \"Igre\"")) << problem->toStdString();
    EXPECT_TRUE(problem->contains("too few to hold its category")) << problem->toStdString();
}

TEST(SaveCatalogue, AStripEntryReadCutShortIsWrittenAsShownSoLaterPicturesKeepTheirRecords) {
    CatalogueFolder folder;
    // Both records hold "a" in every column, their category included, so they load into one
    // category.
    folder.Table("0.tbl", {Columns(), std::vector<std::string>(Columns().size(), "a"),
                           std::vector<std::string>(Columns().size(), "a")});
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    CatalogueFolder::Solid(4, 4, Qt::green).SaveToStream(whole);
    // A 4 by 4 picture has rows of 4 * 3 = 12 bytes and takes 14 + 40 + 48 = 102 in all. With 92
    // left, the row stored last keeps 2 of its 12 bytes.
    folder.Write("0.img", whole.data().left(whole.data().size() - 10));  // the last row cut short
    TGroup group;
    LoadGroupCategories(folder.Path(), group, 0);
    ASSERT_EQ(group.Categories(0)->Count(), 2);
    // Kept from the first load, to compare with the picture after saving and loading again.
    const QImage shown = group.Categories(0)->ItemAt(0)->Picture().Image();
    ASSERT_EQ(shown.size(), QSize(4, 4));
    EXPECT_TRUE(group.Categories(0)->ItemAt(1)->Picture().Empty()) << "the strip ended";

    TSaveTransaction save(folder.Path());
    WriteGroupCategories(save, group, 0);
    save.Commit();
    TGroup back;
    LoadGroupCategories(folder.Path(), back, 0);
    ASSERT_EQ(back.Categories(0)->Count(), 2);
    EXPECT_EQ(back.Categories(0)->ItemAt(0)->Picture().Image(), shown);
    // Had the first entry been written as short as it was read, the loader would fill its missing
    // bytes from the start of this one.
    EXPECT_EQ(back.Categories(0)->ItemAt(1)->Picture().Width(), 1) << "its placeholder, not pixels of the first";
}

// Numbers that do not read as numbers are written back as they were read; a number in another
// form is written in decimal.
TEST(SaveCatalogue, IntegerTextThatIsNoNumberIsWrittenBackAsRead) {
    CatalogueFolder folder;
    // 2147483648 is one more than a 32-bit signed integer holds, so it counts as no number, like
    // "x" and the empty line. "$1" is hexadecimal and does read as one.
    folder.Write("groups.tbl",
                 "type\r\nname\r\n\t\r\nx\r\nA\r\n\t\r\n2147483648\r\nB\r\n\t\r\n\r\nC\r\n\t\r\n$1\r\nD\r\n\t\r\n");
    folder.Strip("groups.img", 4);
    folder.Write(
        "banners.tbl",
        "hint\r\naction\r\nduration\r\n\t\r\na\r\n\r\nabc\r\n\t\r\nb\r\n\r\n5000ms\r\n\t\r\nc\r\n\r\n$7D0\r\n\t\r\n");
    folder.Strip("banners.img", 3);
    TGroups groups;
    TBanners banners;
    LoadGroupList(folder.Path(), groups);
    LoadBannerList(folder.Path(), banners);
    EXPECT_EQ(groups.Items(3)->GroupType, 1);
    // $7D0 is 7 * 256 + 13 * 16 = 2000.
    EXPECT_EQ(banners.Items(2)->Duration, 2000);
    // A second, empty folder, so the bytes compared below can only come from this save.
    CatalogueFolder saved;
    TSaveTransaction save(saved.Path());
    WriteBanners(save, banners);
    WriteGroupList(save, groups);
    save.Commit();
    EXPECT_EQ(Read(saved.Path() + "groups.tbl"),
              "type\r\nname\r\n\t\r\nx\r\nA\r\n\t\r\n2147483648\r\nB\r\n\t\r\n\r\nC\r\n\t\r\n1\r\nD\r\n\t\r\n");
    EXPECT_EQ(
        Read(saved.Path() + "banners.tbl"),
        "hint\r\naction\r\nduration\r\n\t\r\na\r\n\r\nabc\r\n\t\r\nb\r\n\r\n5000ms\r\n\t\r\nc\r\n\r\n2000\r\n\t\r\n");
}

// Save refuses only what the files cannot hold, and says why: a lone LF stays in its line and is
// stored; a CR, a lone TAB or byte 0x1A is refused. In the caption, which is a line of its own
// file, a TAB is stored and any line break refused.
TEST(SaveCatalogue, OnlyWhatTheFilesCannotHoldIsRefused) {
    struct Case {
        const char* what;
        std::string caption;
        std::string name;     // a group's name
        std::string refusal;  // empty: saved
    } cases[] = {
        {"a lone LF in a value", "Lumora", "Igre\nAlati", ""},
        {"a TAB in the caption", "Lumora\t35", "Igre", ""},
        {"a TAB with other text in a value", "Lumora", "Igre\tAlati", ""},
        {"a CR in a value", "Lumora", "Igre\rAlati",
         "The name of group 1 \"Igre\rAlati\" cannot be saved: it holds a carriage return, which ends its line."},
        {"a lone TAB as a value", "Lumora", "\t",
         "The name of group 1 \"\t\" cannot be saved: it is a lone TAB, which reads as the end of its record."},
        {"byte 0x1A in a value", "Lumora", "Igre\x1A",
         "The name of group 1 \"Igre\x1A\" cannot be saved: it holds byte 0x1A, which ends the file for its reader."},
        {"a LF in the caption", "Lumora\n35", "Igre",
         "The caption \"Lumora\n35\" cannot be saved: it holds a line break."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGroups groups;
        groups.AddNew()->Name(c.name);
        groups.Items(0)->SetPicture(CatalogueFolder::Solid(2, 2, Qt::red));
        const std::optional<QString> refusal = FindUnstorableValue(c.caption, TBanners(), groups);
        // An accepted value gives no message, which becomes the empty string that stands for
        // "saved" in the cases.
        EXPECT_EQ(refusal.value_or(QString()).toStdString(), c.refusal);
        if (refusal) continue;
        CatalogueFolder folder;
        WriteCatalogue(folder.Path(), c.caption, TBanners(), groups);
        TGroups back;
        LoadGroupList(folder.Path(), back);
        // One group back means that the LF or TAB in its name did not split the record.
        ASSERT_EQ(back.Count(), 1);
        EXPECT_EQ(back.Items(0)->Name(), c.name);
        EXPECT_EQ(ReadCaption(folder.Path()), c.caption);
    }
}

// A picture entry of no pixels (0 wide or high) is written back as it was read, not as a
// stand-in picture.
TEST(SaveCatalogue, AnEntryOfNoPixelsIsWrittenBackAsRead) {
    CatalogueFolder folder;
    QBuffer strip;
    strip.open(QIODevice::WriteOnly);
    CatalogueFolder::Solid(3, 2, Qt::red).SaveToStream(strip);
    QByteArray empty = strip.data();
    // The width follows the 14-byte file header and the 4-byte size field of the next header,
    // hence offset 18. Writing through data() detaches the copy, so the strip's own bytes keep
    // width 3.
    qToLittleEndian<qint32>(0, empty.data() + 18);  // width 0
    // The 24 bytes of pixels (2 rows of 9, padded to 12) stay in the first entry. Both entries are
    // therefore 78 bytes long, and the saved strip must repeat all 156.
    QByteArray bytes = empty + strip.data();
    folder.Write("groups.img", bytes);
    folder.Table("groups.tbl", {{"type", "name"}, {"0", "A"}, {"0", "B"}});
    TGroups groups;
    LoadGroupList(folder.Path(), groups);
    ASSERT_TRUE(groups.Items(0)->Picture().Empty());
    CatalogueFolder saved;
    WriteCatalogue(saved.Path(), "c", TBanners(), groups);
    EXPECT_EQ(Read(saved.Path() + "groups.img"), bytes);
}
