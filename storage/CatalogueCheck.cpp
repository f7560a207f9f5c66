#include "storage/CatalogueCheck.h"

#include "model/Banners.h"
#include "model/Catalogue.h"
#include "model/Groups.h"
#include "model/IndexTable.h"
#include "model/Program.h"
#include "platform/Codepage.h"
#include "platform/DiscPath.h"
#include "platform/ImageFolders.h"
#include "storage/CatalogueFiles.h"
#include "storage/CatalogueWriter.h"
#include "storage/LoadCatalogue.h"
#include "storage/StripCheck.h"
#include "storage/TableCheck.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <future>
#include <iterator>
#include <map>
#include <tuple>
#include <unordered_map>

namespace {

using TSeverity = TFinding::TSeverity;

// The findings of one folder's check, with the folder's own spelling of its files' names.
class TCheck {
public:
    explicit TCheck(QString folder) : folder_(std::move(folder)) {}
    // The file's name as the loader finds it in the folder.
    QString Name(const QString& name) const { return QFileInfo(CatalogueFile(folder_, name)).fileName(); }
    QString Path(const QString& name) const { return CatalogueFile(folder_, name); }
    const QString& Folder() const { return folder_; }

    // Where a path the catalogue writes leads. Paths below a folder that is missing, or that
    // leads outside, share its answer: a disc whose installers are all missing costs one look
    // per folder, not a walk of every path.
    struct TPlace {
        bool Inside = false;
        bool Exists = false;
        QString Path;  // as resolved, when it exists
    };
    TPlace Place(const QString& written) {
        if (const auto known = places_.constFind(written); known != places_.cend()) return *known;
        const qsizetype cut = std::max(written.lastIndexOf(QLatin1Char('\\')), written.lastIndexOf(QLatin1Char('/')));
        const bool plain = !written.contains(QLatin1String(".\\")) && !written.contains(QLatin1String("./")) && !written.endsWith(QLatin1Char('.'));
        if (plain && cut > 0) {
            const TPlace parent = Place(written.left(cut));
            if (!parent.Inside || !parent.Exists) return places_[written] = {parent.Inside, false, {}};
        }
        const TDiscPath resolved = ResolveDiscPath(folder_, written);
        const bool exists = resolved.Inside && EntryExists(resolved.Path);
        return places_[written] = {resolved.Inside, exists, exists ? resolved.Path : QString()};
    }

    TFindings Found;
    QSet<QString> Undecodable;  // strips whose entries stop decoding: the check names the entry

private:
    QString folder_;
    QHash<QString, TPlace> places_;
};

const TPictureSize kGroupPicture{40, 40, true, QStringLiteral("a group button's picture")};
const TPictureSize kProgramPicture{150, 100, false, QStringLiteral("the program's picture place")};
const TPictureSize kBannerPicture{468, 60, false, QStringLiteral("the banner's place")};

// Each table with its strip, as the loader reads them.
void CheckFiles(const TCatalogue& catalogue, TCheck& check) {
    const int groups = catalogue.Groups.Count();
    auto tableAndStrip = [&check](const QString& table, const QString& strip, const TTableFields& fields, const TPictureSize& size) {
        const TTableShape shape = CheckTableShape(check.Path(table), check.Name(table), fields, check.Found);
        if (shape.Read && !CheckStrip(check.Path(strip), check.Name(strip), shape.Records, size, check.Found))
            check.Undecodable.insert(check.Name(strip));
        return shape;
    };
    tableAndStrip(QStringLiteral("groups.tbl"), QStringLiteral("groups.img"), {{"type", "name"}, false}, kGroupPicture);
    for (int g = 0; g < groups; ++g) tableAndStrip(GroupTableName(g), GroupStripName(g), {Columns(), false}, kProgramPicture);
    tableAndStrip(QStringLiteral("banners.tbl"), QStringLiteral("banners.img"), {{"hint", "action", "duration"}, false}, kBannerPicture);
}

// The index's bytes: the largest file, walked on its own.
void CheckIndexFile(TCheck& check) {
    const std::vector<std::string> indexFields{"cd", "category", "title", "vendor", "description", "price", "demo", "shareware", "freeware", "ostalo"};
    // Read through a buffer: the load left the index's mapped pages for the rows to bring in.
    CheckTableShape(check.Path(QStringLiteral("index.tbl")), check.Name(QStringLiteral("index.tbl")), {indexFields, true, kIndexSizeLimit}, check.Found,
                    TTableWalk::InBlocks);
}

// The files that did not load whole, with the loader's reason.
void CheckLoad(const TCatalogue& catalogue, TCheck& check) {
    for (const TLoadFailure& failure : catalogue.LoadFailures()) {
        const QString file = QFileInfo(failure.Path).fileName();
        if (!check.Undecodable.contains(file)) check.Found.Add(file, 0, {}, TSeverity::Error, failure.Message);
    }
}

// A file the catalogue names on the disc, which the browser cannot open as the author meant.
void CheckDiscFile(TCheck& check, const QString& file, int record, const QString& field, const QString& what, const std::string& path) {
    if (path.empty()) return;
    const QString written = FromCatalogue(path);
    const TCheck::TPlace resolved = check.Place(written);
    if (!resolved.Inside) {
        check.Found.Add(file, record, field, TSeverity::Error, QStringLiteral("%1 \"%2\" leads outside the release folder").arg(what, written));
        return;
    }
    if (!resolved.Exists) {
        check.Found.Add(file, record, field, TSeverity::Error, QStringLiteral("%1 \"%2\" is not on the disc").arg(what, written));
        return;
    }
    QString exact = check.Folder() + written;
    exact.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!EntryExists(exact))
        check.Found.Add(file, record, field, TSeverity::Warning,
                        QStringLiteral("%1 \"%2\" is on the disc only as \"%3\": it is found where names ignore "
                                       "letter case, not on case-sensitive media")
                            .arg(what, written, resolved.Path.mid(check.Folder().size())));
}

void CheckGroupList(const TCatalogue& catalogue, TCheck& check) {
    const QString file = check.Name(QStringLiteral("groups.tbl"));
    for (int g = 0; g < catalogue.Groups.Count(); ++g) {
        const TGroup* group = catalogue.Groups.Items(g);
        if (group->Name().empty()) check.Found.Add(file, g + 1, QStringLiteral("name"), TSeverity::Warning, QStringLiteral("the group has no name"));
        if (group->GroupTypeText && group->GroupTypeText->empty())
            check.Found.Add(file, g + 1, QStringLiteral("type"), TSeverity::Warning,
                            QStringLiteral("the group has no type; it shows as a group of categories"));
        else if (group->GroupTypeText)
            check.Found.Add(file, g + 1, QStringLiteral("type"), TSeverity::Error,
                            QStringLiteral("the group type \"%1\" is not a number; the group shows as a group of categories")
                                .arg(FromCatalogue(*group->GroupTypeText)));
        else if (group->GroupType != kCategoryGroup && group->GroupType != kIndexGroup)
            check.Found.Add(file, g + 1, QStringLiteral("type"), TSeverity::Warning,
                            QStringLiteral("the group type %1 is not one this program knows (0: categories, 1: the index)").arg(group->GroupType));
    }
}

void CheckGroupPrograms(const TCatalogue& catalogue, TCheck& check) {
    for (int g = 0; g < catalogue.Groups.Count(); ++g) {
        const TGroup* group = catalogue.Groups.Items(g);
        const QString file = check.Name(GroupTableName(g));
        std::map<std::string, int> seen;  // a category's name and the record that began its first run
        int record = 0;
        for (int c = 0; c < group->CategoryCount(); ++c) {
            TCategory* category = group->Categories(c);
            if (category->Count() == 0) continue;  // a category without programs is never written
            const int first = record + 1;
            if (category->Name.empty())
                check.Found.Add(file, first, QStringLiteral("category"), TSeverity::Warning, QStringLiteral("the category has no name"));
            if (auto earlier = seen.find(category->Name); earlier != seen.end())
                check.Found.Add(file, first, QStringLiteral("category"), TSeverity::Warning,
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
                    check.Found.Add(file, record, QStringLiteral("title"), TSeverity::Warning, QStringLiteral("the program has no title"));
                else if (auto same = titles.find(title); same != titles.end())
                    check.Found.Add(file, record, QStringLiteral("title"), TSeverity::Warning,
                                    QStringLiteral("the title \"%1\" is also record %2's in this category")
                                        .arg(FromCatalogue(title))
                                        .arg(same->second));
                else
                    titles.emplace(title, record);
                const auto value = [program](TProgramField field) {
                    return program->Values.size() > ColumnOf(field) ? std::string(program->Values[ColumnOf(field)]) : std::string();
                };
                if (const std::string named = value(TProgramField::Group); named != group->Name())
                    check.Found.AddRepeated(QStringLiteral("name another group than the one that holds them"), file, record,
                                            QStringLiteral("group"), TSeverity::Warning,
                                            QStringLiteral("the record names the group \"%1\", but group %2 is \"%3\": left from a rename?")
                                                .arg(FromCatalogue(named))
                                                .arg(g + 1)
                                                .arg(FromCatalogue(group->Name())));
                CheckDiscFile(check, file, record, QStringLiteral("path"), QStringLiteral("the installer"), value(TProgramField::Path));
            }
        }
    }
}

void CheckBanners(const TCatalogue& catalogue, TCheck& check) {
    const QString file = check.Name(QStringLiteral("banners.tbl"));
    for (int i = 0; i < catalogue.Banners.Count(); ++i) {
        const TBanner* banner = catalogue.Banners.Items(i);
        if (banner->DurationText && banner->DurationText->empty())
            check.Found.Add(file, i + 1, QStringLiteral("duration"), TSeverity::Warning,
                            QStringLiteral("the banner has no duration; the rotation stops at this banner"));
        else if (banner->DurationText)
            check.Found.Add(file, i + 1, QStringLiteral("duration"), TSeverity::Error,
                            QStringLiteral("the duration \"%1\" is not a number of milliseconds; the rotation stops at this banner")
                                .arg(FromCatalogue(*banner->DurationText)));
        else if (banner->Duration <= 0)
            check.Found.Add(file, i + 1, QStringLiteral("duration"), TSeverity::Warning,
                            QStringLiteral("the duration %1 is not above zero; the rotation stops at this banner").arg(banner->Duration));
        const QString action = FromCatalogue(banner->Action);
        if (!action.isEmpty() && !IsAddress(action))
            CheckDiscFile(check, file, i + 1, QStringLiteral("action"), QStringLiteral("the banner's file"), banner->Action);
    }
}

// A disc number the disc filter tells apart from the same number written plainly.
QString DiscNumberProblem(std::string_view cd) {
    if (cd.empty()) return {};
    if (cd.front() == ' ' || cd.back() == ' ' || cd.front() == '\t' || cd.back() == '\t')
        return QStringLiteral("has blanks around it");
    if (cd.size() > 1 && cd.front() == '0' && std::all_of(cd.begin(), cd.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return QStringLiteral("is written with leading zeros");
    return {};
}

void CheckIndex(const TCatalogue& catalogue, TCheck& check) {
    const TIndexTable& index = catalogue.Index;
    const QString file = check.Name(QStringLiteral("index.tbl"));
    const int cd = ColumnIndex(index.Columns, "cd");
    const int category = ColumnIndex(index.Columns, "category");
    struct TFirst {
        size_t Record = 0;
        size_t Count = 0;
    };
    std::map<std::string_view, TFirst> discs;                // each disc number met, with its first record
    std::unordered_map<std::string_view, size_t> spellings;  // each category spelling, with its first record
    // Neighbouring records mostly share their disc and category: a repeat costs a comparison.
    TFirst* lastDisc = nullptr;
    std::string_view lastDiscValue, lastCategory;
    // The values as the load noted them, where it did: the rows' bytes are not read again.
    const size_t rows = index.Rows.size();
    const TRowSpellings* notedDiscs = index.DiscSpellings.Cover(rows) ? &index.DiscSpellings : nullptr;
    const TRowSpellings* notedCategories = index.CategorySpellings.Cover(rows) ? &index.CategorySpellings : nullptr;
    for (size_t r = 0; r < rows; ++r) {
        const TIndexRow& row = index.Rows[r];
        if (cd >= 0 && static_cast<size_t>(cd) < row.size()) {
            const std::string_view value = notedDiscs ? notedDiscs->Of(r) : row[static_cast<size_t>(cd)];
            if (!lastDisc || value != lastDiscValue) {
                lastDisc = &discs[value];
                lastDiscValue = value;
            }
            if (lastDisc->Count++ == 0) lastDisc->Record = r + 1;
        }
        if (category >= 0 && static_cast<size_t>(category) < row.size()) {
            const std::string_view value = notedCategories ? notedCategories->Of(r) : row[static_cast<size_t>(category)];
            if (r == 0 || value != lastCategory) spellings.try_emplace(value, r + 1);
            lastCategory = value;
        }
    }
    for (const auto& [disc, first] : discs) {
        const QString problem = DiscNumberProblem(disc);
        if (problem.isEmpty()) continue;
        check.Found.Add(file, static_cast<int>(first.Record), QStringLiteral("cd"), TSeverity::Warning,
                        QStringLiteral("the disc \"%1\" %2 (%3 records): the disc filter takes it for another disc than \"%4\"")
                            .arg(FromCatalogue(disc), problem)
                            .arg(first.Count)
                            .arg(FromCatalogue(disc).trimmed().remove(QRegularExpression(QStringLiteral("^0+(?=.)")))));
    }
    std::vector<std::pair<size_t, std::string_view>> byRecord;
    for (const auto& [spelling, record] : spellings) byRecord.emplace_back(record, spelling);
    std::sort(byRecord.begin(), byRecord.end());
    std::map<QString, std::pair<QString, size_t>> firstSpelling;  // the folded name's first spelling
    for (const auto& [record, spelling] : byRecord) {
        const QString text = FromCatalogue(spelling);
        auto [first, added] = firstSpelling.try_emplace(text.toCaseFolded(), text, record);
        if (!added)
            check.Found.Add(file, static_cast<int>(record), QStringLiteral("category"), TSeverity::Warning,
                            QStringLiteral("the category \"%1\" is spelt \"%2\" in record %3: they differ only in letter case")
                                .arg(text, first->second.first)
                                .arg(first->second.second));
    }
}

// What Save would refuse, in its own words.
void CheckStorable(const TCatalogue& catalogue, TCheck& check) {
    ForEachUnstorableValue(catalogue.Caption, catalogue.Banners, catalogue.Groups, [&check](const TUnstorableValue& value) {
        check.Found.Add(check.Name(value.File), value.Record, value.Field, TSeverity::Error, value.Message);
        return true;
    });
}

// Files of groups that no longer exist: left when a group was deleted.
void CheckLeftovers(const TCatalogue& catalogue, TCheck& check) {
    const QStringList names = FolderNames(check.Folder());
    for (const QString& name : names) {
        const QString lower = name.toLower();
        if (!lower.endsWith(QLatin1String(".tbl")) && !lower.endsWith(QLatin1String(".img"))) continue;
        bool number = false;
        const int index = lower.left(lower.size() - 4).toInt(&number);
        if (!number || index < catalogue.Groups.Count() || lower.left(lower.size() - 4) != QString::number(index)) continue;
        check.Found.Add(name, 0, {}, TSeverity::Warning,
                        QStringLiteral("no group %1 uses this file: it is left from a group that was deleted").arg(index + 1));
    }
}

// The checks of the catalogue's values, which read no file of the catalogue.
void CheckValues(const TCatalogue& catalogue, TCheck& values) {
    CheckGroupList(catalogue, values);
    CheckGroupPrograms(catalogue, values);
    CheckBanners(catalogue, values);
    CheckIndex(catalogue, values);
    CheckStorable(catalogue, values);
    CheckLeftovers(catalogue, values);
}

// The second core's share of a check: the index's bytes, then, when told the catalogue is
// loaded and they are its to check, the catalogue's values.
struct TSecondCore {
    TCheck IndexFile;
    TCheck Values;
    std::promise<bool> Loaded;
    std::future<void> Done;

    TSecondCore(const QString& releaseFolder, const TCatalogue& catalogue) : IndexFile(releaseFolder), Values(releaseFolder) {
        Done = std::async(std::launch::async, [this, &catalogue, loaded = Loaded.get_future()]() mutable {
            CheckIndexFile(IndexFile);
            if (loaded.get()) CheckValues(catalogue, Values);
        });
    }
    // Waits for the second core whatever happens here.
    ~TSecondCore() {
        if (!Done.valid()) return;
        try {
            Loaded.set_value(false);
        } catch (const std::future_error&) {
            // Told already.
        }
        Done.wait();
    }
};

// The checks of the files of a loaded catalogue, and of its values unless the second core was
// given them, here, while the second core finishes its share.
std::vector<TFinding> CheckLoaded(const QString& releaseFolder, const TCatalogue& catalogue, TSecondCore& second,
                                  bool valuesHere) {
    TCheck files(releaseFolder);
    CheckFiles(catalogue, files);
    if (valuesHere) CheckValues(catalogue, second.Values);
    second.Done.get();
    // The load's failures, but for strips whose entries the files' check has named.
    TCheck load(releaseFolder);
    load.Undecodable = files.Undecodable;
    CheckLoad(catalogue, load);
    std::vector<TFinding> findings = files.Found.Take();
    for (TCheck* part : {&second.IndexFile, &load, &second.Values}) {
        std::vector<TFinding> more = part->Found.Take();
        findings.insert(findings.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    // In the order of the files, then of their records, as an author reads them.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const TFinding& a, const TFinding& b) { return std::tie(a.File, a.Record) < std::tie(b.File, b.Record); });
    return findings;
}

}  // namespace

std::vector<TFinding> CheckCatalogue(const QString& releaseFolder) {
    // The index's bytes are checked on the second core from the start, so the load reads the
    // index on one core, beside them; the second core then checks the loaded values while the
    // files are checked here.
    TCatalogue catalogue;
    TSecondCore second(releaseFolder, catalogue);
    LoadCatalogue(releaseFolder, catalogue, kBesideOtherWork);
    second.Loaded.set_value(true);
    return CheckLoaded(releaseFolder, catalogue, second, false);
}

std::vector<TFinding> CheckCatalogue(const QString& releaseFolder, const TCatalogue& catalogue) {
    // Loaded already: the index's bytes take the second core as long as everything else here.
    TSecondCore second(releaseFolder, catalogue);
    second.Loaded.set_value(false);
    return CheckLoaded(releaseFolder, catalogue, second, true);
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
