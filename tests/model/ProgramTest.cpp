/*
 * Checks a program record, which keeps its fields as a list of strings in the order of Columns.
 * The named accessors look up a column's position and read or write the string there, so flags are
 * stored as "yes" or "no". The tests compare the whole list after a change, which also reveals a
 * value written to the wrong column.
 */
#include "ListErrors.h"
#include "model/Program.h"

#include <gtest/gtest.h>

// The order is as binding as the spelling: other tests here rely on winXp at 11, demo at 12 and
// path at 18.
TEST(Columns, NineteenKeysInTheirOrderAndSpelling) {
    const TColumns expected = {"group",    "category", "title",   "vendor",    "url",   "description", "price",
                               "win9x",    "winMe",    "winNt",   "win2k",     "winXp", "demo",        "shareware",
                               "freeware", "ostalo",   "install", "uninstall", "path"};
    EXPECT_EQ(Columns(), expected);
}

TEST(Program, NewRecordDefaults) {
    TProgram p;
    ASSERT_EQ(p.Values.size(), 19u);
    // The licence values start empty while the system and install flags start as "no"; both read
    // as false, so only the stored text tells them apart.
    const std::vector<std::string> expected = {"",   "",   "", "", "", "", "",   "no", "no", "no",
                                               "no", "no", "", "", "", "", "no", "no", ""};
    EXPECT_EQ(p.Values, expected);
    EXPECT_FALSE(p.Win9x() || p.WinMe() || p.WinNt() || p.Win2k() || p.WinXp() || p.Uninstall());
    EXPECT_FALSE(p.Demo() || p.Shareware() || p.Freeware() || p.Ostalo()) << "empty licence values read false";
    EXPECT_TRUE(p.Picture().Empty());
}

TEST(Program, FlagsReadTrueOnlyForTheExactBytesYes) {
    struct Case {
        const char* stored;
        bool reads;
    } cases[] = {{"yes", true},   {"Yes", false}, {"YES", false}, {"yes ", false},
                 {" yes", false}, {"", false},    {"no", false},  {"1", false}};
    for (const Case& c : cases) {
        TProgram p;
        p.Values.Set(static_cast<size_t>(p.FieldIndex("demo")), c.stored);
        EXPECT_EQ(p.Demo(), c.reads) << c.stored;
        // Reading and writing back is not neutral: "Yes" reads as false and is then stored as
        // "no", so the original spelling is lost.
        p.Demo(p.Demo());
        EXPECT_EQ(p.Values[12], c.reads ? "yes" : "no") << "written back as yes or no";
    }
}

TEST(Program, AccessorsAddressTheirColumnsByName) {
    TProgram p;
    p.Group("g");
    p.Category("c");
    p.Title("t");
    p.Vendor("v");
    p.Url("u");
    p.Description("d");
    p.Price("9");
    p.Win9x(true);
    p.WinXp(true);
    p.Freeware(true);
    p.Install(true);
    p.Uninstall(true);
    p.Path("setup\\x.exe");
    const std::vector<std::string> expected = {"g",  "c",   "t", "v", "u",   "d", "9",   "yes", "no",          "no",
                                               "no", "yes", "",  "",  "yes", "",  "yes", "yes", "setup\\x.exe"};
    EXPECT_EQ(p.Values, expected);
    EXPECT_EQ(p.FieldIndex("WINXP"), 11) << "names compare without regard to case";
    EXPECT_EQ(p.FieldIndex("Description"), 5);
    EXPECT_EQ(p.FieldIndex("nothing"), -1);
}

TEST(Program, ShortRecordRaisesTheListIndexErrorForAMissingColumn) {
    TProgram p;
    // Three values leave index 3 as the first missing one. The setter for path raises with 18
    // instead of lengthening the record.
    p.Values = {"g", "c", "Title only"};
    EXPECT_EQ(p.Title(), "Title only");
    ExpectListError([&] { p.Vendor(); }, 3, "getter");
    ExpectListError([&] { p.Path("x"); }, 18, "setter");
    // The fourth value fills index 3, so the getter that raised above now succeeds.
    p.Values.push_back("vendor");
    p.Values.push_back("extra values are kept");
    EXPECT_EQ(p.Vendor(), "vendor");
}

TEST(Program, SetPictureCopies) {
    TProgram p;
    TBitmap mine(2, 2);
    p.SetPicture(mine);
    // Painting the caller's bitmap after the call would turn the record's pixel red if the two
    // shared their image.
    mine.Canvas().SetPixel(0, 0, Qt::red);
    EXPECT_EQ(p.Picture().Canvas().Pixel(0, 0), QColor(Qt::white));
    EXPECT_EQ(p.Picture().Width(), 2);
}
