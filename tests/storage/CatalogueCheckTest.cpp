// The author's check: a table of small broken catalogues, each with the exact lines the check
// must print, the summary, the exit status and the JSON form.

#include "common/CatalogueFolder.h"
#include "storage/CatalogueCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

std::vector<std::string> WithPath(const std::string& category, const std::string& title, const std::string& path) {
    std::vector<std::string> values = Program(category, title);
    values[ColumnOf(TProgramField::Path)] = path;
    return values;
}

// A disc of one group, "Igre", whose programs the case gives.
void OneGroup(const CatalogueFolder& folder, const std::vector<std::vector<std::string>>& programs) {
    folder.Write("caption.txt", "Lumora 35\r\n");
    folder.Table("groups.tbl", {{"type", "name"}, {"0", "Igre"}});
    folder.Strip("groups.img", 1);
    std::vector<std::vector<std::string>> blocks{Columns()};
    blocks.insert(blocks.end(), programs.begin(), programs.end());
    folder.Table("0.tbl", blocks);
    folder.Strip("0.img", static_cast<int>(programs.size()));
    folder.Table("banners.tbl", {{"hint", "action", "duration"}});
    folder.Write("banners.img", "");
    QDir(folder.Path()).mkpath("install/sah");
    folder.Write("install/sah/Setup.exe", "MZ");
}

struct Case {
    const char* name;
    std::function<void(const CatalogueFolder&)> build;
    std::vector<QString> lines;
};

}  // namespace

TEST(CatalogueCheck, EachFaultIsNamedWithItsFileRecordAndField) {
    const Case cases[] = {
        {"clean", [](const CatalogueFolder& f) { OneGroup(f, {WithPath("A", "a1", "install\\sah\\Setup.exe"), Program("A", "a2")}); }, {}},
        {"a category in two runs",
         [](const CatalogueFolder& f) { OneGroup(f, {Program("A", "a1"), Program("B", "b1"), Program("A", "a2")}); },
         {"0.tbl:3:category: warning: the category \"A\" begins again here after its records from record 1: it shows as two tabs"}},
        {"the same title twice in a category",
         [](const CatalogueFolder& f) { OneGroup(f, {Program("A", "Sah"), Program("A", "Sah")}); },
         {"0.tbl:2:title: warning: the title \"Sah\" is also record 1's in this category"}},
        {"installers missing, in another case, outside",
         [](const CatalogueFolder& f) {
             OneGroup(f, {WithPath("A", "a1", "install\\dama\\setup.exe"), WithPath("A", "a2", "INSTALL\\SAH\\setup.exe"),
                          WithPath("A", "a3", "..\\setup.exe")});
         },
         {"0.tbl:1:path: error: the installer \"install\\dama\\setup.exe\" is not on the disc",
          "0.tbl:2:path: warning: the installer \"INSTALL\\SAH\\setup.exe\" is on the disc only as \"install/sah/Setup.exe\": it "
          "is found where names ignore letter case, not on case-sensitive media",
          "0.tbl:3:path: error: the installer \"..\\setup.exe\" leads outside the release folder"}},
        {"a group's files left after it was deleted",
         [](const CatalogueFolder& f) {
             OneGroup(f, {Program("A", "a1")});
             f.Table("1.tbl", {Columns(), Program("B", "b1")});
             f.Strip("1.img", 1);
         },
         {"1.img: warning: no group 2 uses this file: it is left from a group that was deleted",
          "1.tbl: warning: no group 2 uses this file: it is left from a group that was deleted"}},
        {"names missing",
         [](const CatalogueFolder& f) {
             OneGroup(f, {Program("", "a1"), Program("", "")});
             f.Table("groups.tbl", {{"type", "name"}, {"0", ""}});
         },
         {"groups.tbl:1:name: warning: the group has no name", "0.tbl:1:category: warning: the category has no name",
          "0.tbl:2:title: warning: the program has no title"}},
        {"a table that cannot be read",
         [](const CatalogueFolder& f) {
             OneGroup(f, {Program("A", "a1")});
             QFile::remove(f.Path() + "banners.tbl");
             QDir(f.Path()).mkdir("banners.tbl");
         },
         {"banners.tbl: error: Cannot read file %1banners.tbl: Is a directory"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogueFolder folder;
        c.build(folder);
        QStringList lines;
        const std::vector<TFinding> findings = CheckCatalogue(folder.Path());
        for (const TFinding& finding : findings) lines << FindingLine(finding);
        QStringList expected;
        for (const QString& line : c.lines) expected << (line.contains("%1") ? line.arg(folder.Path()) : line);
        lines.sort();
        expected.sort();
        EXPECT_EQ(lines, expected);
    }
}

TEST(CatalogueCheck, SummaryExitStatusAndJson) {
    using S = TFinding::TSeverity;
    const std::vector<TFinding> none;
    const std::vector<TFinding> warnings{{"1.tbl", 0, {}, S::Warning, "left"}};
    const std::vector<TFinding> both{{"0.tbl", 3, "path", S::Error, "missing"}, {"1.tbl", 0, {}, S::Warning, "left"}};
    EXPECT_EQ(FindingsSummary(none), "no problems found");
    EXPECT_EQ(CheckExitCode(none), 0);
    EXPECT_EQ(FindingsSummary(warnings), "0 errors, 1 warning");
    EXPECT_EQ(CheckExitCode(warnings), 1);
    EXPECT_EQ(FindingsSummary(both), "1 error, 1 warning");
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
    EXPECT_TRUE(array[1].toObject()["record"].isNull());
    EXPECT_EQ(QJsonDocument::fromJson(FindingsJson(none).toUtf8()).array().size(), 0);
}
