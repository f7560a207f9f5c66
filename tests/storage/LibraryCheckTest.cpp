// The library's check: each disc's findings named by the file's path in the library, then the
// library's own: discs sharing a number, numbers missing from the series, and index records that
// name a title their disc does not hold.

#include "LibraryFolder.h"
#include "storage/CatalogueCheck.h"
#include "storage/FindingsReport.h"
#include "storage/LibraryCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Keeps the order of the findings, so a test that compares these lines also fixes the order in
// which the check reports them.
std::vector<std::string> Lines(const std::vector<TFinding>& findings) {
    std::vector<std::string> lines;
    for (const TFinding& finding : findings) lines.push_back(FindingLine(finding).toStdString());
    return lines;
}

// A disc holding the one program "T<number>", its index listing it.
TLibraryDisc OwnDisc(const LibraryFolder& folder, const QString& relative, int number) {
    // The title follows from the number, so discs of different numbers never hold the same one,
    // and the index record always matches its disc. Tests using this disc see only findings about
    // numbers, or those they add themselves.
    const std::string title = "T" + std::to_string(number);
    return folder.Disc(relative, number, {title}, {kIndexHeader, IndexRecord(std::to_string(number), title)});
}

TEST(LibraryCheck, FindsNothingInACleanLibrary) {
    LibraryFolder folder;
    // Built ahead of the list because making the image can fail, which leaves the path empty; the
    // assertion below stops the test there instead of letting the check report an unreadable disc.
    const TLibraryDisc image = folder.Image(
        "serija/disk-2", 2, {"C", "D"},
        {kIndexHeader, IndexRecord("1", "A"), IndexRecord("1", "B"), IndexRecord("2", "C"), IndexRecord("2", "D")});
    ASSERT_FALSE(image.Path.isEmpty());
    const TLibrary library = folder.Library({
        folder.Disc("disk-1", 1, {"A", "B"}, {kIndexHeader, IndexRecord("1", "A"), IndexRecord("1", "B")}),
        image,
        // Records of discs the library lacks, and of no disc number at all, name nothing to check.
        folder.Disc("disk-3", 3, {"E"},
                    {kIndexHeader, IndexRecord("1", "A"), IndexRecord("2", "C"), IndexRecord("3", "E"),
                     IndexRecord("9", "Q"), IndexRecord("x", "W")}),
    });
    const std::vector<TFinding> findings = CheckLibrary(library);
    // Compared as lines before the report and the exit code, so that a failure prints the
    // unexpected findings themselves.
    EXPECT_THAT(Lines(findings), IsEmpty());
    EXPECT_EQ(FindingsReport(findings, false), "no problems found\n");
    // The tests here fix three codes: 0 with no findings, 1 with warnings only, and 2 as soon as
    // one finding is an error.
    EXPECT_EQ(CheckExitCode(findings), 0);
}

TEST(LibraryCheck, NamesEachDiscsFindingsByTheirPathInTheLibrary) {
    LibraryFolder folder;
    const TLibraryDisc image = folder.Image("disk-2", 2, {"C", ""}, {kIndexHeader, IndexRecord("2", "C")});
    ASSERT_FALSE(image.Path.isEmpty());
    folder.Write("broken.iso", QByteArray(64 * 1024, 'x'));
    // Made as a proper disc only to get a filled description, which is then pointed at the
    // unreadable file. Number 0 means no number: Library() sorts such a disc last, hence its
    // finding in third place, and it opens no gap in the series.
    TLibraryDisc broken = OwnDisc(folder, "unused", 0);
    broken.Path = folder.PathOf("broken.iso");
    broken.RelativePath = "broken.iso";
    // Emptied because the digest describes the index of the folder made above, not anything that
    // could be read from broken.iso.
    broken.IndexDigest.clear();
    const TLibrary library = folder.Library(
        {folder.Disc("serija/disk-1", 1, {"", "A"}, {kIndexHeader, IndexRecord("1", "A")}), image, broken});
    const std::vector<TFinding> findings = CheckLibrary(library);
    const std::vector<std::string> lines = Lines(findings);
    ASSERT_EQ(lines.size(), 3u);
    // Records are counted from 1 without the header. The blank title comes first on this disc and
    // second on the image, hence 1 here and 2 below.
    EXPECT_EQ(lines[0], "serija/disk-1/0.tbl:1:title: warning: the program has no title");
    EXPECT_EQ(lines[1], "disk-2.iso/0.tbl:2:title: warning: the program has no title");
    // Only the start is compared, as the rest of the line is the reason the image could not be
    // read.
    EXPECT_THAT(lines[2], StartsWith("broken.iso: error: "));
    EXPECT_EQ(CheckExitCode(findings), 2);
}

TEST(LibraryCheck, NamesDiscsSharingANumberAndNumbersMissingFromTheSeries) {
    LibraryFolder folder;
    TLibraryDisc named = OwnDisc(folder, "disk-3b", 3);
    // Disc() sets the source to the caption; this makes the finding say "found by its name".
    named.Source = TDiscNumberSource::Name;
    // Sorted by number, then by path: 1, 3a, 3b, 7, 8. The later disc of a shared number carries
    // the error, ahead of the warnings about gaps. A gap is named at the disc that follows it: 1
    // to 3 lacks 2, 3 to 7 lacks 4 to 6, and 7 to 8 lacks nothing.
    const TLibrary library = folder.Library({OwnDisc(folder, "disk-1", 1), OwnDisc(folder, "disk-3a", 3), named,
                                             OwnDisc(folder, "disk-7", 7), OwnDisc(folder, "disk-8", 8)});
    const std::vector<TFinding> findings = CheckLibrary(library);
    EXPECT_THAT(
        Lines(findings),
        ElementsAre(
            "disk-3b: error: the disc number 3 (found by its name) is also that of disk-3a: a result of the index that "
            "names disc 3 leads to only one of them",
            "disk-3a: warning: no disc of the library has the number 2, between disc 1 (disk-1) and this one",
            "disk-7: warning: no disc of the library has the numbers 4 to 6, between disc 3 (disk-3a) and this one"));
}

TEST(LibraryCheck, NamesIndexRecordsWhoseDiscLacksTheTitleOnceInTheNewestIndex) {
    LibraryFolder folder;
    const TLibrary library = folder.Library({
        folder.Disc("disk-1", 1, {"A", "B"}, {kIndexHeader, IndexRecord("1", "A"), IndexRecord("1", "B")}),
        folder.Disc("disk-2", 2, {"C", "D"},
                    {kIndexHeader, IndexRecord("1", "A"), IndexRecord("1", "Z"), IndexRecord("1", "Y"),
                     IndexRecord("2", "C"), IndexRecord("2", "D")}),
        // "c" is not "C": titles are compared byte for byte.
        folder.Disc(
            "disk-3", 3, {"E"},
            {kIndexHeader, IndexRecord("1", "A"), IndexRecord("1", "Z"), IndexRecord("2", "c"), IndexRecord("3", "E")}),
        // Disc 2's index again: read once, in the newest disc, and nothing named twice.
        folder.Disc("disk-4", 4, {"F"},
                    {kIndexHeader, IndexRecord("1", "A"), IndexRecord("1", "Z"), IndexRecord("1", "Y"),
                     IndexRecord("2", "C"), IndexRecord("2", "D")}),
    });
    const std::vector<TFinding> findings = CheckLibrary(library);
    // Newest disc first. "Z" stands in three indexes but is named only for disk-4, and disk-2 adds
    // nothing new. The check runs from records to titles, not back: disk-4 holds "F", which its
    // own index does not list, and that is no finding.
    EXPECT_THAT(Lines(findings),
                ElementsAre("disk-4/index.tbl:2:title: warning: disc 1 (disk-1) holds no program titled \"Z\"",
                            "disk-4/index.tbl:3:title: warning: disc 1 (disk-1) holds no program titled \"Y\"",
                            "disk-3/index.tbl:3:title: warning: disc 2 (disk-2) holds no program titled \"c\""));
    EXPECT_EQ(CheckExitCode(findings), 1);
}

TEST(LibraryCheck, CountsTheRecordsBeyondTheFirstOnesNamed) {
    LibraryFolder folder;
    TBlocks index{kIndexHeader};
    // Disc 1 holds only "T1", so each of the 25 records names a title it lacks. Disc 2 has no
    // programs, which is no finding in itself.
    for (int i = 0; i < 25; ++i) index.push_back(IndexRecord("1", "missing " + std::to_string(i)));
    const TLibrary library = folder.Library({OwnDisc(folder, "disk-1", 1), folder.Disc("disk-2", 2, {}, index)});
    const std::vector<std::string> lines = Lines(CheckLibrary(library));
    // 20 records named one by one, then one line counting the other 5. "missing 19" is record 20,
    // since the names start at 0 and the records at 1.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[19], "disk-2/index.tbl:20:title: warning: disc 1 (disk-1) holds no program titled \"missing 19\"");
    EXPECT_EQ(lines[20], "disk-2/index.tbl: warning: 5 more records name a title their disc does not hold");
}

TEST(LibraryCheck, ReportsAsTheCommandLinePrints) {
    LibraryFolder folder;
    const TLibrary library = folder.Library({OwnDisc(folder, "disk-1", 1), OwnDisc(folder, "disk-3", 3)});
    const std::vector<TFinding> findings = CheckLibrary(library);
    EXPECT_EQ(FindingsReport(findings, false),
              "disk-3: warning: no disc of the library has the number 2, between disc 1 (disk-1) and this one\n"
              "0 errors, 1 warning\n");
    // The second argument chooses JSON over the printed text; the array holds one object per
    // finding, without the closing count.
    const QJsonArray json = QJsonDocument::fromJson(FindingsReport(findings, true)).array();
    ASSERT_EQ(json.size(), 1);
    EXPECT_EQ(json[0].toObject()["file"].toString(), "disk-3");
    EXPECT_EQ(json[0].toObject()["severity"].toString(), "warning");
    // The finding concerns the disc as a whole, so there is no record to give.
    EXPECT_TRUE(json[0].toObject()["record"].isNull());
}

}  // namespace
