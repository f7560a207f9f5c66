#include "storage/CatalogueCheck.h"

#include "model/Catalogue.h"
#include "model/Groups.h"
#include "model/Program.h"
#include "platform/Codepage.h"
#include "platform/DiscPath.h"
#include "platform/ImageFolders.h"
#include "storage/CatalogueFiles.h"
#include "storage/LoadCatalogue.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>

namespace {

using TSeverity = TFinding::TSeverity;

class TFindings {
public:
    explicit TFindings(QString folder) : folder_(std::move(folder)) {}
    void Add(const QString& file, int record, const QString& field, TSeverity severity, const QString& message) {
        found_.push_back({file, record, field, severity, message});
    }
    // The file's name as the loader found it in the folder.
    QString Name(const QString& name) const { return QFileInfo(CatalogueFile(folder_, name)).fileName(); }
    const QString& Folder() const { return folder_; }
    std::vector<TFinding> Take() { return std::move(found_); }

private:
    QString folder_;
    std::vector<TFinding> found_;
};

// The files that did not load whole, with the loader's reason.
void CheckLoad(const TCatalogue& catalogue, TFindings& findings) {
    for (const TLoadFailure& failure : catalogue.LoadFailures())
        findings.Add(QFileInfo(failure.Path).fileName(), 0, {}, TSeverity::Error, failure.Message);
}

// An installer the browser cannot start as the author meant.
void CheckInstaller(TFindings& findings, const QString& file, int record, const std::string& path) {
    if (path.empty()) return;
    const QString written = FromCatalogue(path);
    const TDiscPath resolved = ResolveDiscPath(findings.Folder(), written);
    if (!resolved.Inside) {
        findings.Add(file, record, QStringLiteral("path"), TSeverity::Error,
                     QStringLiteral("the installer \"%1\" leads outside the release folder").arg(written));
        return;
    }
    if (!EntryExists(resolved.Path)) {
        findings.Add(file, record, QStringLiteral("path"), TSeverity::Error,
                     QStringLiteral("the installer \"%1\" is not on the disc").arg(written));
        return;
    }
    QString exact = findings.Folder() + written;
    exact.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!EntryExists(exact))
        findings.Add(file, record, QStringLiteral("path"), TSeverity::Warning,
                     QStringLiteral("the installer \"%1\" is on the disc only as \"%2\": it is found where names ignore "
                                    "letter case, not on case-sensitive media")
                         .arg(written, resolved.Path.mid(findings.Folder().size())));
}

void CheckGroups(const TCatalogue& catalogue, TFindings& findings) {
    const QString groupsFile = findings.Name(QStringLiteral("groups.tbl"));
    for (int g = 0; g < catalogue.Groups.Count(); ++g) {
        const TGroup* group = catalogue.Groups.Items(g);
        if (group->Name().empty()) findings.Add(groupsFile, g + 1, QStringLiteral("name"), TSeverity::Warning, QStringLiteral("the group has no name"));
        if (group->GroupType != kCategoryGroup) continue;
        const QString file = findings.Name(GroupTableName(g));
        std::map<std::string, int> seen;  // a category's name and the record that began its first run
        int record = 0;
        for (int c = 0; c < group->CategoryCount(); ++c) {
            TCategory* category = group->Categories(c);
            const int first = record + 1;
            if (category->Name.empty())
                findings.Add(file, first, QStringLiteral("category"), TSeverity::Warning, QStringLiteral("the category has no name"));
            if (auto earlier = seen.find(category->Name); earlier != seen.end())
                findings.Add(file, first, QStringLiteral("category"), TSeverity::Warning,
                             QStringLiteral("the category \"%1\" begins again here after its records from record %2: it shows as "
                                            "two tabs")
                                 .arg(FromCatalogue(category->Name))
                                 .arg(earlier->second));
            else
                seen.emplace(category->Name, first);
            std::map<std::string, int> titles;
            for (int p = 0; p < category->Count(); ++p) {
                const TProgram* program = category->ItemAt(p);
                ++record;
                const std::string title = program->Title();
                if (title.empty())
                    findings.Add(file, record, QStringLiteral("title"), TSeverity::Warning, QStringLiteral("the program has no title"));
                else if (auto same = titles.find(title); same != titles.end())
                    findings.Add(file, record, QStringLiteral("title"), TSeverity::Warning,
                                 QStringLiteral("the title \"%1\" is also record %2's in this category")
                                     .arg(FromCatalogue(title))
                                     .arg(same->second));
                else
                    titles.emplace(title, record);
                CheckInstaller(findings, file, record, program->Values.size() > ColumnOf(TProgramField::Path) ? program->Values[ColumnOf(TProgramField::Path)] : std::string());
            }
        }
    }
}

// Files of groups that no longer exist: left when a group was deleted.
void CheckLeftovers(const TCatalogue& catalogue, TFindings& findings) {
    const QStringList names = FolderNames(findings.Folder());
    for (const QString& name : names) {
        const QString lower = name.toLower();
        if (!lower.endsWith(QLatin1String(".tbl")) && !lower.endsWith(QLatin1String(".img"))) continue;
        bool number = false;
        const int index = lower.left(lower.size() - 4).toInt(&number);
        if (!number || index < catalogue.Groups.Count() || lower.left(lower.size() - 4) != QString::number(index)) continue;
        findings.Add(name, 0, {}, TSeverity::Warning,
                     QStringLiteral("no group %1 uses this file: it is left from a group that was deleted").arg(index + 1));
    }
}

}  // namespace

std::vector<TFinding> CheckCatalogue(const QString& releaseFolder) {
    TCatalogue catalogue;
    LoadCatalogue(releaseFolder, catalogue);
    TFindings findings(releaseFolder);
    CheckLoad(catalogue, findings);
    CheckGroups(catalogue, findings);
    CheckLeftovers(catalogue, findings);
    return findings.Take();
}

QString FindingLine(const TFinding& finding) {
    QString line = finding.File;
    if (finding.Record > 0) line += QLatin1Char(':') + QString::number(finding.Record);
    if (!finding.Field.isEmpty()) line += QLatin1Char(':') + finding.Field;
    line += finding.Severity == TSeverity::Error ? QStringLiteral(": error: ") : QStringLiteral(": warning: ");
    return line + finding.Message;
}

QString FindingsSummary(const std::vector<TFinding>& findings) {
    const auto errors = std::count_if(findings.begin(), findings.end(), [](const TFinding& f) { return f.Severity == TSeverity::Error; });
    const auto warnings = static_cast<qsizetype>(findings.size()) - errors;
    if (findings.empty()) return QStringLiteral("no problems found");
    auto count = [](qsizetype n, const char* one) { return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(one)).arg(n == 1 ? "" : "s"); };
    return count(errors, "error") + QStringLiteral(", ") + count(warnings, "warning");
}

QString FindingsJson(const std::vector<TFinding>& findings) {
    QJsonArray array;
    for (const TFinding& f : findings) {
        QJsonObject object;
        object.insert(QStringLiteral("file"), f.File);
        object.insert(QStringLiteral("record"), f.Record > 0 ? QJsonValue(f.Record) : QJsonValue());
        object.insert(QStringLiteral("field"), f.Field.isEmpty() ? QJsonValue() : QJsonValue(f.Field));
        object.insert(QStringLiteral("severity"), f.Severity == TSeverity::Error ? QStringLiteral("error") : QStringLiteral("warning"));
        object.insert(QStringLiteral("message"), f.Message);
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

int CheckExitCode(const std::vector<TFinding>& findings) {
    if (findings.empty()) return 0;
    return std::any_of(findings.begin(), findings.end(), [](const TFinding& f) { return f.Severity == TSeverity::Error; }) ? 2 : 1;
}
