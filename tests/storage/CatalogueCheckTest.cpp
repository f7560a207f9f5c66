// The author's check: tables of small broken catalogues, each with the exact lines the check
// prints in their order, the summary, the exit status and the JSON form.

#include "common/CatalogueFolder.h"
#include "common/SystemCallFaults.h"
#include "model/Catalogue.h"
#include "model/Groups.h"
#include "model/ProgramValues.h"
#include "storage/CatalogueCheck.h"
#include "storage/ReleaseFolderLoad.h"
#include "storage/TableCheck.h"

#include <QBuffer>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace {

// A program of the group "Igre" with its category, title and installer.
std::vector<std::string> Entry(const std::string& category, const std::string& title, const std::string& path = {}) {
    std::vector<std::string> values = Program(category, title);
    // Group 1 is named "Igre" in the folders laid out below, and a record naming another group is
    // a finding of its own, so a case would otherwise print rename warnings it does not expect.
    values[ColumnOf(TProgramField::Group)] = "Igre";
    values[ColumnOf(TProgramField::Path)] = path;
    return values;
}

// A strip of `count` pictures of one size.
QByteArray SizedStrip(int count, int width, int height) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Every picture is saved to the same open buffer, so the entries lie end to end with nothing
    // put before or between them. Strips can therefore be joined with +, and a broken entry can be
    // put after a good one.
    for (int i = 0; i < count; ++i) CatalogueFolder::Solid(width, height, Qt::darkCyan).SaveToStream(buffer);
    return buffer.data();
}

// A table's bytes as the writer lays them out.
QByteArray TableBytes(const std::vector<std::vector<std::string>>& blocks) {
    QByteArray bytes;
    // One value to a line, each block closed by a line of one TAB: {{"a"}, {"b", "c"}} becomes
    // "a", TAB, "b", "c", TAB. An empty block leaves a lone closing line. Nothing here escapes a
    // value, so one that is itself a single TAB or holds a line end changes how the text is split.
    for (const auto& block : blocks) {
        for (const std::string& value : block) bytes += QByteArray::fromStdString(value) + "\r\n";
        bytes += "\t\r\n";
    }
    return bytes;
}

// IndexRecord gives its values in this order, so the two must change together. Cases that put
// another name in place of the last field get two findings at once: a field that is missing and
// one that is unknown.
const std::vector<std::string> kIndexFields{"cd",    "category", "title",     "vendor",   "description",
                                            "price", "demo",     "shareware", "freeware", "ostalo"};
std::vector<std::string> IndexRecord(const std::string& cd, const std::string& category, const std::string& title) {
    return {cd, category, title, "Lumora", "", "", "no", "no", "yes", "no"};
}

// A disc of one group, "Igre", whose programs the case gives, each with its picture; one banner;
// an index of two records.
void OneGroup(const CatalogueFolder& folder, const std::vector<std::vector<std::string>>& programs) {
    folder.Write("caption.txt", "Lumora 35\r\n");
    folder.Table("groups.tbl", {{"type", "name"}, {"0", "Igre"}});
    folder.Write("groups.img", SizedStrip(1, 40, 40));
    std::vector<std::vector<std::string>> blocks{Columns()};
    blocks.insert(blocks.end(), programs.begin(), programs.end());
    folder.Table("0.tbl", blocks);
    // The strip keeps step with the programs, since a picture too few or too many is a finding. A
    // case that rewrites 0.tbl or 0.img alone must mind their counts itself.
    folder.Write("0.img", SizedStrip(static_cast<int>(programs.size()), 150, 100));
    folder.Table("banners.tbl", {{"hint", "action", "duration"}, {"Lumora", "http://lumora.example/", "4000"}});
    folder.Write("banners.img", SizedStrip(1, 468, 60));
    folder.Table("index.tbl",
                 {kIndexFields, IndexRecord("5", "Akcijske igre", "Sah"), IndexRecord("6", "Akcijske igre", "Dama")});
    QDir(folder.Path()).mkpath("install/sah");
    // Lower-case folders and a capital in the file's name: "install\sah\Setup.exe" matches
    // exactly, while "INSTALL\SAH\setup.exe" matches only where letter case is ignored.
    folder.Write("install/sah/Setup.exe", "MZ");
}

// Prints nothing, as the first case below shows: an exact installer path and an empty one are both
// in order. Other cases start from it and overwrite single files, so what they print comes from
// that change.
void Clean(const CatalogueFolder& f) { OneGroup(f, {Entry("A", "a1", "install\\sah\\Setup.exe"), Entry("A", "a2")}); }

struct Case {
    const char* name;
    std::function<void(const CatalogueFolder&)> build;
    std::vector<QString> lines;  // in the order the check prints them; %1 is the folder
};

QString Printed(const std::vector<TFinding>& findings) {
    QStringList lines;
    for (const TFinding& finding : findings) lines << FindingLine(finding);
    return lines.join('\n');
}

void ExpectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogueFolder folder;
        c.build(folder);
        QStringList expected;
        // Put in as plain text and not with arg(): in "%10.tbl" the folder stands before "0.tbl",
        // while arg() would read the marker as number 10 and swallow the zero.
        for (const QString& line : c.lines) expected << QString(line).replace(QStringLiteral("%1"), folder.Path());
        // The whole output is compared, so a line too many, one missing or one out of order fails
        // the case.
        EXPECT_EQ(Printed(CheckCatalogue(folder.Path())).toStdString(), expected.join('\n').toStdString());
    }
}

}  // namespace

TEST(CatalogueCheck, NamesAndInstallersOfThePrograms) {
    ExpectCases({
        {"clean", Clean, {}},
        {"a category in two runs",
         [](const CatalogueFolder& f) {
             // The records run A, B, A. Equal categories count as one only while they follow each
             // other, so record 3 opens a second run of "A" and the warning points back to record
             // 1, where the first began.
             OneGroup(f, {Entry("A", "a1"), Entry("B", "b1"), Entry("A", "a2")});
         },
         {"0.tbl:3:category: warning: the category \"A\" begins again here after its records from record 1: it shows "
          "as two tabs"}},
        {"the same title twice in a category",
         [](const CatalogueFolder& f) {
             OneGroup(f, {Entry("A", "Sah"), Entry("A", "Sah")});
         },
         {"0.tbl:2:title: warning: the title \"Sah\" is also record 1's in this category"}},
        {"installers missing, in another case, outside",
         [](const CatalogueFolder& f) {
             // Three outcomes against one file on the disc: no such file under any spelling, a
             // file found once letter case is ignored (a warning that quotes its real spelling),
             // and a path that climbs out of the folder.
             OneGroup(f, {Entry("A", "a1", "install\\dama\\setup.exe"), Entry("A", "a2", "INSTALL\\SAH\\setup.exe"),
                          Entry("A", "a3", "..\\setup.exe")});
         },
         {"0.tbl:1:path: error: the installer \"install\\dama\\setup.exe\" is not on the disc",
          "0.tbl:2:path: warning: the installer \"INSTALL\\SAH\\setup.exe\" is on the disc only as "
          "\"install/sah/Setup.exe\": it "
          "is found where names ignore letter case, not on case-sensitive media",
          "0.tbl:3:path: error: the installer \"..\\setup.exe\" leads outside the release folder"}},
        {"names missing",
         [](const CatalogueFolder& f) {
             OneGroup(f, {Entry("", "a1"), Entry("", "")});
             // Both tables are written again because the group loses its name: Entry's records
             // would still say "Igre". Record 2 has no category either, yet only record 1 is named
             // for it, since both belong to one run.
             f.Table("groups.tbl", {{"type", "name"}, {"0", ""}});
             f.Table("0.tbl", {Columns(), Program("", "a1"), Program("", "")});
         },
         {"0.tbl:1:category: warning: the category has no name", "0.tbl:2:title: warning: the program has no title",
          "groups.tbl:1:name: warning: the group has no name"}},
        {"programs left in a renamed group",
         [](const CatalogueFolder& f) {
             std::vector<std::string> old = Entry("A", "a2");
             old[ColumnOf(TProgramField::Group)] = "Stare igre";
             OneGroup(f, {Entry("A", "a1"), old});
         },
         {"0.tbl:2:group: warning: the record names the group \"Stare igre\", but group 1 is \"Igre\": left from a "
          "rename?"}},
    });
}

TEST(CatalogueCheck, TablesAsTheirBytesHaveThem) {
    ExpectCases({
        {"lines ending with LF alone",
         [](const CatalogueFolder& f) {
             Clean(f);
             // LF does not end a line here, so the whole file is one header line without records.
             // That is why the one picture in banners.img now belongs to nothing. The eight ends
             // are three fields, three values and the two closing lines.
             f.Write("banners.tbl", "hint\naction\nduration\n\t\nLumora\nhttp://lumora.example/\n4000\n\t\n");
         },
         {"banners.img:1: error: the strip holds 1 picture for 0 records: the last 1 belong to no record, and Save "
          "refuses to drop them",
          "banners.tbl: error: 8 lines end with LF alone, which the reader keeps inside a value instead of ending the "
          "line; tables "
          "end their lines with CR LF",
          "banners.tbl: error: Cannot read file %1banners.tbl: Its lines end with LF alone instead of CR LF, so it "
          "reads as one line "
          "and no records; saving would empty it"}},
        {"records with a value too few and too many, lines ending with CR alone",
         [](const CatalogueFolder& f) {
             Clean(f);
             // Record 1 ends up as "Lumora", "4000": with a value missing, "4000" moves into the
             // action field and is looked for as a file, and the duration is empty. Record 2 has
             // the opposite fault, its "x" lying past the three fields.
             QByteArray bytes =
                 TableBytes({{"hint", "action", "duration"}, {"Lumora", "4000"}, {"Lumora", "", "4000", "x"}});
             // The CR still ends the line, so the record keeps its two values and gains only the
             // warning on its line end. Record 2 is not touched, as an empty line parts its
             // "Lumora" from its "4000".
             bytes.replace("Lumora\r\n4000", "Lumora\r4000");
             f.Write("banners.tbl", bytes);
             f.Write("banners.img", SizedStrip(2, 468, 60));
         },
         {"banners.tbl: error: Cannot read file %1banners.tbl: Record 2 holds 4 values where its header names 3 "
          "fields; saving "
          "would drop the others",
          "banners.tbl:1: warning: the record holds 2 values; the header names 3 fields",
          "banners.tbl:1: warning: A line ends with CR alone instead of CR LF",
          "banners.tbl:1:duration: warning: the banner has no duration; the rotation stops at this banner",
          "banners.tbl:1:action: error: the banner's file \"4000\" is not on the disc",
          "banners.tbl:2: warning: the record holds 4 values; the header names 3 fields"}},
        {"a header without a field, an index field the program does not use",
         [](const CatalogueFolder& f) {
             Clean(f);
             f.Table("groups.tbl", {{"name"}, {"Igre"}});
             std::vector<std::string> fields = kIndexFields;
             fields.back() = "rating";
             f.Table("index.tbl", {fields, IndexRecord("5", "Akcijske igre", "Sah")});
         },
         {"groups.tbl:type: warning: the header has no field \"type\": every record reads it as empty",
          "groups.tbl:1:type: warning: the group has no type; it shows as a group of categories",
          "index.tbl:ostalo: warning: the header has no field \"ostalo\": every record reads it as empty",
          "index.tbl:rating: warning: the header names the field \"rating\", which this program does not use"}},
        {"an index field of thousands of characters, named by its first 40",
         [](const CatalogueFolder& f) {
             Clean(f);
             std::vector<std::string> fields = kIndexFields;
             fields.back() = std::string(5000, 'x');
             f.Table("index.tbl", {fields, IndexRecord("5", "Akcijske igre", "Sah")});
         },
         {"index.tbl:ostalo: warning: the header has no field \"ostalo\": every record reads it as empty",
          "index.tbl:" + QString(40, 'x') + "...: warning: the header names the field \"" + QString(40, 'x') +
              "...\", which this program does not use"}},
        {"bytes after the last record",
         [](const CatalogueFolder& f) {
             Clean(f);
             // Two empty lines, four bytes, follow the last closing line. The reader makes a
             // second record of them, so the one cause shows three more times: a picture too few,
             // a group without a name and one without a type.
             f.Write("groups.tbl", TableBytes({{"type", "name"}, {"0", "Igre"}}) + "\r\n\r\n");
             f.Write("index.tbl", TableBytes({kIndexFields, IndexRecord("5", "A", "Sah")}) + "6\r\nA\r\nDama\r\n");
             f.Write("caption.txt", "Lumora 35\r\n");
             f.Write("banners.tbl",
                     TableBytes({{"hint", "action", "duration"}, {"Lumora", "http://lumora.example/", "4000"}}) +
                         "\x1A"
                         "old\r\n");
         },
         {"banners.tbl: warning: 5 bytes after the end-of-file mark (byte 0x1A) are never read",
          "banners.tbl: error: Cannot read file %1banners.tbl: It holds 5 bytes after its end-of-file mark (byte "
          "0x1A), which are "
          "never read; saving would drop them",
          "groups.img:2: error: the strip holds 1 picture for 2 records: record 2 is the first without a picture, and "
          "a picture "
          "missing before it shows each later one on the record before its own",
          "groups.tbl:2: error: 4 bytes after the last record form no record, yet read as one more record of empty "
          "values",
          "groups.tbl:2:name: warning: the group has no name",
          "groups.tbl:2:type: warning: the group has no type; it shows as a group of categories",
          "index.tbl:2: warning: the record holds 3 values; the header names 10 fields",
          "index.tbl:2: warning: the last record is not closed by a line holding one TAB"}},
        {"bytes that code page 1250 does not define",
         [](const CatalogueFolder& f) {
             OneGroup(f, {Entry("A", "Sah\x81"), Entry("A", "a2")});
         },
         {"0.tbl:1:title: warning: the value holds byte 0x81, which code page 1250 does not define"}},
        {"a group table larger than the loader reads is the loader's finding, and not walked",
         [](const CatalogueFolder& f) {
             Clean(f);
             // Zeros on to 600 MiB, as a sparse file: one header line of them, were it walked.
             QFile table(f.Path() + "0.tbl");
             // The resize keeps the bytes Clean wrote and fills up with zeros. Only the loader's
             // refusal is expected: the two pictures in 0.img are not held against a table whose
             // records were not counted.
             ASSERT_TRUE(table.resize(600 * 1024 * 1024));
         },
         {"0.tbl: error: Cannot read file %10.tbl: The file is larger than 512 MiB, the most this program reads of "
          "such a file"}},
    });
}

TEST(CatalogueCheck, ATableReadABlockAtATimeWhereItCannotBeMapped) {
    // The first hint's CR is the last byte of the first mebibyte read, and the second hint is
    // longer than a read.
    CatalogueFolder folder;
    const QByteArray header = "hint\r\naction\r\nduration\r\n\t\r\n";
    // The header takes 27 bytes, so the hint has 1048576 - 1 - 27 = 1048548 of them and its CR
    // lies at offset 1048575. Its LF opens the next mebibyte; a walk that judged the CR before
    // seeing that byte would report a CR alone.
    const std::string first(static_cast<size_t>((1 << 20) - 1 - header.size()), 'a');
    const std::string second(5 << 19, 'b');
    QByteArray bytes =
        TableBytes({{"hint", "action", "duration"}, {first, "", "4000"}, {second, "", "4000"}, {"c", "", "4000"}});
    // Takes the LF from the end of the hint only: "c" CR, then an empty line with CR LF, then
    // "4000". The record keeps its three values, so the CR is the only finding.
    bytes.replace("c\r\n\r\n4000", "c\r\r\n4000");
    folder.Write("banners.tbl", bytes);
    for (const bool mapped : {true, false}) {
        SCOPED_TRACE(mapped ? "mapped" : "read");
        std::optional<ScopedSystemCallHook> refuse;
        if (!mapped) refuse.emplace(FailNth(TSystemCall::Read, "/banners.tbl", 1, ENODEV));
        TFindings findings;
        const TTableShape shape = CheckTableShape(folder.Path() + "banners.tbl", "banners.tbl",
                                                  {{"hint", "action", "duration"}, false}, findings);
        EXPECT_TRUE(shape.Read);
        EXPECT_EQ(shape.Records, 3);
        EXPECT_EQ(Printed(findings.Take()).toStdString(),
                  "banners.tbl:3: warning: A line ends with CR alone instead of CR LF");
    }
}

TEST(CatalogueCheck, ATableReadInBlocksFindsWhatItsMappedWalkFinds) {
    // Random tables of CR alone, LF alone, TAB lines, undefined bytes and the end-of-file mark;
    // every tenth one is longer than a block, so that lines and CR LF pairs fall across reads.
    std::mt19937 random(5);
    const char alphabet[] = {'a', 'b', '\r', '\n', '\t', 'c', '\x81', '\x1A'};
    CatalogueFolder folder;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        QByteArray bytes = "hint\r\naction\r\nduration\r\n\t\r\n";
        const int lines = round % 10 == 9 ? 150000 : 1 + static_cast<int>(random() % 300);
        for (int l = 0; l < lines; ++l) {
            const int length = static_cast<int>(random() % 12);
            for (int i = 0; i < length; ++i) {
                // The mark is rare: most texts run to their end.
                const size_t pick = random() % (random() % 400 == 0 ? sizeof alphabet : sizeof alphabet - 1);
                bytes += alphabet[pick];
            }
            // The TAB goes after whatever the line already holds, so it closes a record only when
            // the line is empty; otherwise "ab" and the TAB are one value. About one line in five
            // gets it, and about one in twenty of the others ends with CR alone.
            bytes += random() % 5 == 0 ? "\t\r\n" : (random() % 20 == 0 ? "\r" : "\r\n");
        }
        folder.Write("banners.tbl", bytes);
        const TTableFields fields{{"hint", "action", "duration"}, false};
        TFindings mapped, read;
        const TTableShape mappedShape = CheckTableShape(folder.Path() + "banners.tbl", "banners.tbl", fields, mapped);
        const TTableShape readShape =
            CheckTableShape(folder.Path() + "banners.tbl", "banners.tbl", fields, read, TTableWalk::InBlocks);
        EXPECT_EQ(readShape.Read, mappedShape.Read);
        EXPECT_EQ(readShape.Records, mappedShape.Records);
        // Neither walk is measured against a fixed text, only against the other. The generator's
        // fixed seed gives the same tables on each run, and the trace names the round that parted
        // them.
        ASSERT_EQ(Printed(read.Take()).toStdString(), Printed(mapped.Take()).toStdString());
    }
}

TEST(CatalogueCheck, AnLfAloneOrAnUndefinedByteDeepInALongTableIsFound) {
    // Each table holds one special byte, far from either end, after long records of none.
    const std::string plain(5000, 'a');
    struct Case {
        std::string hint;
        std::string finding;
    } cases[] = {
        {plain + "\n" + plain,
         "banners.tbl:3: error: A line ends with LF alone, which the reader keeps inside a value instead of ending the "
         "line; tables "
         "end their lines with CR LF"},
        {plain + "\x90" + plain,
         "banners.tbl:3:hint: warning: the value holds byte 0x90, which code page 1250 does not define"},
        {plain + plain, ""},
    };
    for (const Case& c : cases) {
        CatalogueFolder folder;
        // The odd byte stands in record 3, at offset 15053: 27 bytes of header, two records of
        // 5013 and 5000 plain characters come before it, and another 5013 bytes follow. Both walks
        // have to name that record; the third case shows that long values alone are no finding.
        folder.Write(
            "banners.tbl",
            TableBytes(
                {{"hint", "action", "duration"}, {plain, "", "4000"}, {plain, "", "4000"}, {c.hint, "", "4000"}}));
        for (const TTableWalk walk : {TTableWalk::Mapped, TTableWalk::InBlocks}) {
            TFindings findings;
            CheckTableShape(folder.Path() + "banners.tbl", "banners.tbl", {{"hint", "action", "duration"}, false},
                            findings, walk);
            EXPECT_EQ(Printed(findings.Take()).toStdString(), c.finding)
                << (walk == TTableWalk::Mapped ? "mapped" : "read");
        }
    }
}

TEST(CatalogueCheck, StripsAgainstTheirTables) {
    ExpectCases({
        {"a picture too few, a picture too many",
         [](const CatalogueFolder& f) {
             OneGroup(f, {Entry("A", "a1"), Entry("A", "a2"), Entry("A", "a3")});
             f.Write("0.img", SizedStrip(2, 150, 100));
             f.Write("banners.img", SizedStrip(2, 468, 60));
         },
         {"0.img:3: error: the strip holds 2 pictures for 3 records: record 3 is the first without a picture, and a "
          "picture missing "
          "before it shows each later one on the record before its own",
          "banners.img:2: error: the strip holds 2 pictures for 1 record: the last 1 belong to no record, and Save "
          "refuses to drop them"}},
        {"an entry that does not decode",
         [](const CatalogueFolder& f) {
             OneGroup(f, {Entry("A", "a1"), Entry("A", "a2"), Entry("A", "a3")});
             // The second entry starts with a bitmap's "BM" and goes on with nonsense. Nothing
             // tells where it ends, so the check stops there: it names entry 2 and does not say
             // how many pictures there are for the three records.
             f.Write("0.img", SizedStrip(1, 150, 100) + QByteArray("BM") + QByteArray(60, '\xFF'));
         },
         {"0.img:2: error: the picture does not decode (Bitmap image is not valid); the pictures after it cannot be "
          "found"}},
        {"pictures of other sizes than their views draw",
         [](const CatalogueFolder& f) {
             Clean(f);
             f.Write("0.img", SizedStrip(1, 150, 100) + SizedStrip(1, 160, 120));
             f.Write("groups.img", SizedStrip(1, 120, 40));  // three state pictures: as designed
             f.Write("banners.img", SizedStrip(1, 400, 60));
         },
         {"0.img:2: warning: the picture is 160 × 120; the program's picture place is 150 × 100",
          "banners.img:1: warning: the picture is 400 × 60; the banner's place is 468 × 60"}},
        {"a group's files left after it was deleted",
         [](const CatalogueFolder& f) {
             Clean(f);
             // File names count groups from 0 and messages from 1: 1.tbl and 1.img belong to group
             // 2, which groups.tbl does not list. Only their presence is reported, once for each
             // file.
             f.Table("1.tbl", {Columns(), Entry("B", "b1")});
             f.Write("1.img", SizedStrip(1, 150, 100));
         },
         {"1.img: warning: no group 2 uses this file: it is left from a group that was deleted",
          "1.tbl: warning: no group 2 uses this file: it is left from a group that was deleted"}},
        {"a table that cannot be read",
         [](const CatalogueFolder& f) {
             Clean(f);
             // The file has to go first, since a folder cannot take a name in use. A table that
             // was not read has no record count, so its strip is not compared and one line is all
             // that is expected.
             QFile::remove(f.Path() + "banners.tbl");
             QDir(f.Path()).mkdir("banners.tbl");
         },
         {"banners.tbl: error: Cannot read file %1banners.tbl: Is a directory"}},
    });
}

TEST(CatalogueCheck, ValuesOfBannersGroupsAndTheIndex) {
    ExpectCases({
        {"durations and group types",
         [](const CatalogueFolder& f) {
             Clean(f);
             // Groups 2 and 3 get no tables of their own, and no line is expected about that. The
             // type "x" is an error and 7 only a warning: the second is a number, though not a
             // known one.
             f.Table("groups.tbl", {{"type", "name"}, {"0", "Igre"}, {"x", "Alati"}, {"7", "Ostalo"}});
             f.Write("groups.img", SizedStrip(3, 40, 40));
             f.Table("banners.tbl", {{"hint", "action", "duration"}, {"a", "", "soon"}, {"b", "", "-1"}});
             f.Write("banners.img", SizedStrip(2, 468, 60));
         },
         {"banners.tbl:1:duration: error: the duration \"soon\" is not a number of milliseconds; the rotation stops at "
          "this banner",
          "banners.tbl:2:duration: warning: the duration -1 is not above zero; the rotation stops at this banner",
          "groups.tbl:2:type: error: the group type \"x\" is not a number; the group shows as a group of categories",
          "groups.tbl:3:type: warning: the group type 7 is not one this program knows (0: categories, 1: the index)"}},
        {"banner files",
         [](const CatalogueFolder& f) {
             Clean(f);
             f.Table("banners.tbl", {{"hint", "action", "duration"},
                                     {"a", "install\\SAH\\Setup.exe", "4000"},
                                     {"b", "promo.html", "4000"}});
             f.Write("banners.img", SizedStrip(2, 468, 60));
         },
         {"banners.tbl:1:action: warning: the banner's file \"install\\SAH\\Setup.exe\" is on the disc only as "
          "\"install/sah/Setup.exe\": it is found where names ignore letter case, not on case-sensitive media",
          "banners.tbl:2:action: error: the banner's file \"promo.html\" is not on the disc"}},
        {"disc numbers and categories the filters tell apart",
         [](const CatalogueFolder& f) {
             Clean(f);
             // "05" occurs twice but is reported once, at its first record, with the count. "6 "
             // is compared with its trimmed form even though no record holds "6". Of the
             // categories, record 3 is spelt as record 1 and passes; records 2 and 4 are each
             // measured against that first spelling.
             f.Table("index.tbl",
                     {kIndexFields, IndexRecord("5", "Akcijske igre", "a"), IndexRecord("05", "AKCIJSKE IGRE", "b"),
                      IndexRecord("05", "Akcijske igre", "c"), IndexRecord("6 ", "Akcijske Igre", "d")});
         },
         {"index.tbl:2:cd: warning: the disc \"05\" is written with leading zeros (2 records): the disc filter takes "
          "it for "
          "another disc than \"5\"",
          "index.tbl:2:category: warning: the category \"AKCIJSKE IGRE\" is spelt \"Akcijske igre\" in record 1: they "
          "differ only "
          "in letter case",
          "index.tbl:4:cd: warning: the disc \"6 \" has blanks around it (1 records): the disc filter takes it for "
          "another disc "
          "than \"6\"",
          "index.tbl:4:category: warning: the category \"Akcijske Igre\" is spelt \"Akcijske igre\" in record 1: they "
          "differ only "
          "in letter case"}},
    });
}

TEST(CatalogueCheck, WhatSaveWouldRefuseInItsOwnWords) {
    CatalogueFolder folder;
    Clean(folder);
    TCatalogue catalogue;
    LoadCatalogue(folder.Path(), catalogue);
    ASSERT_TRUE(catalogue.LoadedWhole());
    // Edits not yet saved: the window checks what Save would write.
    catalogue.Caption = "Lumora\r\n35";
    // ItemAt counts from 0, so this is record 2, "a2". A value of one TAB would be written as the
    // line that closes a record and cut this one short.
    catalogue.Groups.Items(0)->Categories(0)->ItemAt(1)->Values.Set(ColumnOf(TProgramField::Vendor), "\t");
    // The files are still as Clean wrote them; both lines come from the catalogue handed in. 0.tbl
    // is printed before the caption although the caption was changed first, and the caption's CR
    // and LF come out as escapes.
    EXPECT_EQ(Printed(CheckCatalogue(folder.Path(), catalogue)).toStdString(),
              "0.tbl:2:vendor: error: The \"vendor\" of program \"a2\" in group \"Igre\" cannot be saved: it is a lone "
              "TAB, which "
              "reads as the end of its record.\n"
              "caption.txt: error: The caption \"Lumora\\x0D\\x0A35\" cannot be saved: it holds a line break.");
}

TEST(CatalogueCheck, TheSampleDiscIsClean) {
    // The build has to define the macro as a string literal, since the path is joined to it by the
    // compiler.
    EXPECT_EQ(Printed(CheckCatalogue(QStringLiteral(DISCBROWSER_SOURCE_DIR "/sample/"))).toStdString(), "");
}

TEST(CatalogueCheck, SummaryExitStatusAndJson) {
    using S = TFinding::TSeverity;
    const std::vector<TFinding> none;
    const std::vector<TFinding> warnings{{"1.tbl", 0, {}, S::Warning, "left"}};
    // A finding is file, record, field, severity and message. Record 0 and an empty field mean the
    // file as a whole.
    const std::vector<TFinding> both{{"0.tbl", 3, "path", S::Error, "missing"}, {"1.tbl", 0, {}, S::Warning, "left"}};
    EXPECT_EQ(FindingsSummary(none), "no problems found");
    EXPECT_EQ(CheckExitCode(none), 0);
    EXPECT_EQ(FindingsSummary(warnings), "0 errors, 1 warning");
    EXPECT_EQ(CheckExitCode(warnings), 1);
    EXPECT_EQ(FindingsSummary(both), "1 error, 1 warning");
    // The worst finding decides: 0 for none, 1 for warnings alone, 2 once there is an error among
    // them.
    EXPECT_EQ(CheckExitCode(both), 2);

    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(FindingsJson(both).toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    const QJsonArray array = json.array();
    ASSERT_EQ(array.size(), 2);
    EXPECT_EQ(array[0].toObject()["file"].toString(), "0.tbl");
    EXPECT_EQ(array[0].toObject()["record"].toInt(), 3);
    EXPECT_EQ(array[0].toObject()["field"].toString(), "path");
    EXPECT_EQ(array[0].toObject()["severity"].toString(), "error");
    EXPECT_EQ(array[0].toObject()["message"].toString(), "missing");
    // Record 0 turns into null, so a reader of the JSON cannot take it for a record's number.
    EXPECT_TRUE(array[1].toObject()["record"].isNull());
    EXPECT_EQ(QJsonDocument::fromJson(FindingsJson(none).toUtf8()).array().size(), 0);
}

TEST(CatalogueCheck, APlainTableIsToldFromAnyOther) {
    const QByteArray plain = TableBytes({{"hint", "action"},
                                         {"Lumora", "4000"},
                                         {"a\tb",
                                          "\xC8"
                                          "a\x8A"}});
    struct Case {
        const char* name;
        QByteArray bytes;
        // Holds nothing where the table is not plain, which differs from 0: a header with its
        // closing line is a table without records, while an empty file has not even that line.
        std::optional<size_t> records;
    } cases[] = {
        {"plain", plain, 2},
        {"a header alone", "hint\r\n\t\r\n", 0},
        {"an empty header alone", "\t\r\n", 0},
        {"an empty file", "", std::nullopt},
        {"an LF alone", QByteArray(plain).replace("Lumora\r\n", "Lumora\n"), std::nullopt},
        {"a CR alone", QByteArray(plain).replace("Lumora\r\n", "Lumora\r"), std::nullopt},
        {"an undefined byte", QByteArray(plain).replace("Lumora", "Lum\x90ra"), std::nullopt},
        {"the end-of-file mark", plain + "\x1A", std::nullopt},
        {"the last record unclosed", plain + "x\r\n", std::nullopt},
        {"a blank line after the last record", plain + "\r\n", std::nullopt},
        {"a TAB ending a value, not a line of its own", plain.left(plain.size() - 4) + "x\t\r\n", std::nullopt},
        {"a CR closing the text", plain.left(plain.size() - 1), std::nullopt},
    };
    CatalogueFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("banners.tbl", c.bytes);
        EXPECT_EQ(CountPlainTableRecords(folder.Path() + "banners.tbl", kTableSizeLimit), c.records);
    }
    // A file that is not there, or not read whole, is no plain table.
    EXPECT_EQ(CountPlainTableRecords(folder.Path() + "none.tbl", kTableSizeLimit), std::nullopt);
    // The loop leaves its last broken table behind. With a plain one in place, the failed read is
    // the only reason left for getting no count.
    folder.Write("banners.tbl", plain);
    const ScopedSystemCallHook failing(FailNth(TSystemCall::Read, "/banners.tbl", 1, EIO));
    EXPECT_EQ(CountPlainTableRecords(folder.Path() + "banners.tbl", kTableSizeLimit), std::nullopt);
}

TEST(CatalogueCheck, PlainTablesCountTheRecordsTheWalkCounts) {
    // Random plain tables, some longer than a read, so that closing lines fall across steps and
    // reads; the walk finds no line ends to name in any of them.
    std::mt19937 random(17);
    CatalogueFolder folder;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::vector<std::string>> blocks{{"hint", "action", "duration"}};
        // Every fourth round is long: 60000 records with two values of some 44 characters on
        // average come to more than five megabytes. A record may also have no values at all, which
        // leaves a lone closing line.
        const int records = round % 4 == 3 ? 60000 : static_cast<int>(random() % 400);
        for (int r = 0; r < records; ++r) {
            std::vector<std::string> values;
            for (int v = static_cast<int>(random() % 5); v > 0; --v)
                values.emplace_back(random() % 90, "ab\t "[random() % 4]);
            blocks.push_back(values);
        }
        folder.Write("banners.tbl", TableBytes(blocks));
        TFindings findings;
        const TTableShape shape =
            CheckTableShape(folder.Path() + "banners.tbl", "banners.tbl", {{"hint", "action", "duration"}, false},
                            findings, TTableWalk::InBlocks);
        // Compared with the walk and not with the number of blocks: a value that comes out as a
        // single TAB is itself a closing line, so {"ab", TAB, "b"} is read as two records. An
        // empty count equals no number, so this also demands that the table be taken as plain.
        EXPECT_EQ(CountPlainTableRecords(folder.Path() + "banners.tbl", kTableSizeLimit),
                  static_cast<size_t>(shape.Records));
        // Records of other than three values may be reported here; what must not appear is a
        // complaint about line ends, which the messages word with "line".
        for (const TFinding& finding : findings.Take())
            EXPECT_THAT(finding.Message.toStdString(), ::testing::Not(::testing::HasSubstr("line")));
    }
}

TEST(CatalogueCheck, AnIndexCheckedFromItsRowsFindsWhatTheWalkFinds) {
    // The check of a folder it loads itself tells a plain index's findings from the loaded rows;
    // the check of a catalogue loaded before walks the index's bytes. Random indexes, plain and not.
    std::mt19937 random(23);
    const char* const odd[] = {"\n", "\r", "\x81", "\x1A", "\r\n\r\n", "\t\r\n"};
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        CatalogueFolder folder;
        Clean(folder);
        std::vector<std::string> fields = kIndexFields;
        if (round % 5 == 1) fields.back() = "rating";
        std::vector<std::vector<std::string>> blocks{fields};
        for (int r = static_cast<int>(random() % 60); r > 0; --r) {
            std::vector<std::string> record = IndexRecord(std::to_string(random() % 3), "Igre", "Sah");
            // Zero to eleven values: fewer than ten cut the record short, ten leave it as it is,
            // and eleven add one "x" past the header's fields.
            if (random() % 8 == 0) record.resize(random() % 12, "x");
            blocks.push_back(record);
        }
        QByteArray bytes = TableBytes(blocks);
        // Half the indexes are spoilt at one place: no longer plain.
        if (round % 2)
            bytes.insert(static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size() + 1)),
                         odd[random() % std::size(odd)]);
        folder.Write("index.tbl", bytes);
        TCatalogue loaded;
        // Not edited after loading, so both checks judge the same bytes and a difference can come
        // only from the way they read the index.
        LoadCatalogue(folder.Path(), loaded);
        EXPECT_EQ(Printed(CheckCatalogue(folder.Path())).toStdString(),
                  Printed(CheckCatalogue(folder.Path(), loaded)).toStdString());
    }
}

// A record cut short, or a lone closing line, is what the check reports; it never ends the check.
TEST(CatalogueCheck, ARecordCutShortIsAFindingNotAnAbort) {
    std::vector<std::string> cut = Entry("A", "a2");
    // The two values kept must include the category and the group, as record 2 is expected to lack
    // only its title. The loader's line names only the first short record, while the check goes on
    // to record 3.
    cut.resize(2);
    ExpectCases({
        {"a record cut short and a lone closing line",
         [&cut](const CatalogueFolder& f) {
             // Laid out with three programs for the sake of the strip: 0.tbl is written again
             // below with three records, the last one empty, and three pictures still fit them.
             OneGroup(f, {Entry("A", "a1"), Entry("A", "a2"), Entry("A", "a3")});
             f.Table("0.tbl", {Columns(), Entry("A", "a1"), cut, {}});
         },
         {"0.tbl: error: Cannot read file %10.tbl: Record 2 holds 2 values where its header names 19 fields; saving "
          "would write it "
          "with empty values in their place",
          "0.tbl:2: warning: the record holds 2 values; the header names 19 fields",
          "0.tbl:2:title: warning: the program has no title",
          "0.tbl:3: warning: the record holds 0 values; the header names 19 fields",
          "0.tbl:3:category: warning: the category has no name", "0.tbl:3:title: warning: the program has no title",
          "0.tbl:3:group: warning: the record names the group \"\", but group 1 is \"Igre\": left from a rename?"}},
    });
    {
        CatalogueFolder folder;  // the index's records cut short
        Clean(folder);
        folder.Table("index.tbl", {kIndexFields, IndexRecord("5", "Akcijske igre", "Sah"), {"6"}, {}});
        std::vector<TFinding> findings;
        EXPECT_NO_THROW(findings = CheckCatalogue(folder.Path()));
        const std::string printed = Printed(findings).toStdString();
        EXPECT_THAT(printed, ::testing::HasSubstr(
                                 "index.tbl:2: warning: the record holds 1 values; the header names 10 fields"));
        EXPECT_THAT(printed, ::testing::HasSubstr("index.tbl: error: "));
    }
    // Edits may leave a record shorter than a program: the window's check reads it as it is.
    CatalogueFolder folder;
    Clean(folder);
    TCatalogue catalogue;
    LoadCatalogue(folder.Path(), catalogue);
    // A single value leaves the title with none. The table on the disc is whole, so the warning
    // can come only from this record in memory.
    catalogue.Groups.Items(0)->Categories(0)->ItemAt(1)->Values = TProgramValues(std::vector<std::string>{"Igre"});
    std::vector<TFinding> findings;
    EXPECT_NO_THROW(findings = CheckCatalogue(folder.Path(), catalogue));
    EXPECT_THAT(Printed(findings).toStdString(),
                ::testing::HasSubstr("0.tbl:2:title: warning: the program has no title"));
}

// Every fault that repeats on the records of a file is named on its first twenty, then counted.
TEST(CatalogueCheck, RepeatedFindingsAreNamedTwentyTimesThenCounted) {
    CatalogueFolder folder;
    std::vector<std::vector<std::string>> programs;
    std::vector<std::vector<std::string>> index{kIndexFields};
    for (int i = 1; i <= 30; ++i) {
        // Each of the 30 programs lacks its installer and names a foreign group: 20 lines and 10
        // counted for either fault. The title is repeated only from record 2 on, so 29 repeats
        // make 20 lines and 9 counted.
        std::vector<std::string> program = Entry("A", "Sah", "install\\dama\\setup.exe");
        program[ColumnOf(TProgramField::Group)] = "Stare igre";
        programs.push_back(program);
        // "01" to "030", thirty different numbers, because one disc number is reported once
        // however many records hold it; the same number throughout would give a single line.
        index.push_back(IndexRecord("0" + std::to_string(i), "Akcijske igre", "Sah"));
    }
    OneGroup(folder, programs);
    folder.Table("index.tbl", index);
    const std::vector<TFinding> findings = CheckCatalogue(folder.Path());
    const QString printed = Printed(findings);
    // The first text must be found in the single lines only, the second in the closing count. That
    // is why the installer's text begins with a quotation mark: "is not on the disc" alone would
    // also match the line that counts the rest.
    for (const auto& [named, counted] : std::vector<std::pair<QString, QString>>{
             {"is also record 1's in this category",
              "0.tbl: warning: 9 more records repeat a title of an earlier record in their category"},
             {"\" is not on the disc", "0.tbl: error: 10 more records name a file that is not on the disc"},
             {"left from a rename?", "0.tbl: warning: 10 more records name another group than the one that holds them"},
             {"is written with leading zeros",
              "index.tbl: warning: 10 more records begin a disc number the disc filter takes for another"},
         }) {
        SCOPED_TRACE(named.toStdString());
        // A limit shared by the whole file would fail here, as 0.tbl carries three kinds of fault
        // at once.
        EXPECT_EQ(printed.count(named), TFindings::kRepeatsNamed);
        EXPECT_TRUE(printed.contains(counted)) << printed.toStdString();
    }
}

// A disc's control characters reach the terminal escaped; JSON escapes them its own way.
TEST(CatalogueCheck, ControlCharactersArePrintedEscaped) {
    using S = TFinding::TSeverity;
    struct Case {
        TFinding finding;
        QString line;
    } cases[] = {
        {{"0.tbl", 3, "path", S::Error, "the installer \"\x1B[2J\x1B[H0 errors\" is not on the disc"},
         "0.tbl:3:path: error: the installer \"\\x1B[2J\\x1B[H0 errors\" is not on the disc"},
        {{"index.tbl", 0, "a\tb\x7F", S::Warning, "bell\x07 and a new line\nfake: error"},
         "index.tbl:a\\x09b\\x7F: warning: bell\\x07 and a new line\\x0Afake: error"},
        {{"0.tbl", 1, {}, S::Warning, QStringLiteral("C1 \u009B31m, and \u0160ah stays")},
         "0.tbl:1: warning: C1 \\u009B31m, and \u0160ah stays"},
        {{"0.tbl", 1, {}, S::Warning, "install\\sah\\setup.exe"}, "0.tbl:1: warning: install\\sah\\setup.exe"},
    };
    for (const Case& c : cases) EXPECT_EQ(FindingLine(c.finding).toStdString(), c.line.toStdString());

    CatalogueFolder folder;
    OneGroup(folder, {Entry("A", "a1", "\x1B]0;owned\x07setup.exe")});
    const std::vector<TFinding> findings = CheckCatalogue(folder.Path());
    const QString printed = Printed(findings);
    EXPECT_TRUE(printed.contains("the installer \"\\x1B]0;owned\\x07setup.exe\" is not on the disc"))
        << printed.toStdString();
    // Only the line feeds that Printed puts between findings may stay.
    for (const QChar c : printed) EXPECT_FALSE(c.unicode() < 0x20 && c != '\n') << int(c.unicode());
    // JSON allows hex digits of either case in an escape, so the comparison ignores case.
    EXPECT_TRUE(FindingsJson(findings).contains("\\u001b]0;owned\\u0007setup.exe", Qt::CaseInsensitive))
        << FindingsJson(findings).toStdString();
}
