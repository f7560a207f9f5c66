#include "storage/CatalogueCheck.h"

#include "model/Banners.h"
#include "model/Catalogue.h"
#include "model/Groups.h"
#include "model/IndexTable.h"
#include "model/Program.h"
#include "platform/Codepage.h"
#include "platform/DiscPath.h"
#include "platform/ImageFolders.h"
#include "platform/ParallelWork.h"
#include "storage/CatalogueFiles.h"
#include "storage/ReleaseFolderLoad.h"
#include "storage/SaveCatalogue.h"
#include "storage/SaveRecovery.h"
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
#include <optional>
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
        const bool plain = !written.contains(QLatin1String(".\\")) && !written.contains(QLatin1String("./")) &&
                           !written.endsWith(QLatin1Char('.'));
        if (plain && cut > 0) {
            const TPlace parent = Place(written.left(cut));
            if (!parent.Inside || !parent.Exists) return places_[written] = {parent.Inside, false, {}};
        }
        const TDiscPath resolved = ResolveDiscPath(folder_, written);
        const bool exists = resolved.Inside && EntryExists(resolved.Path);
        return places_[written] = {resolved.Inside, exists, exists ? resolved.Path : QString()};
    }

    TFindings Found;
    QSet<QString>
        Undecodable;  // strips whose loader's failure the strip's check names: a bad entry, pictures past the records

private:
    QString folder_;
    QHash<QString, TPlace> places_;
};

const TPictureSize kGroupPicture{40, 40, true, QStringLiteral("a group button's picture")};
const TPictureSize kProgramPicture{150, 100, false, QStringLiteral("the program's picture place")};
const TPictureSize kBannerPicture{468, 60, false, QStringLiteral("the banner's place")};

// Each table with its strip, as the loader reads them, for the loader's number of groups.
void CheckFiles(int groups, TCheck& check) {
    auto tableAndStrip = [&check](const QString& table, const QString& strip, const TTableFields& fields,
                                  const TPictureSize& size) {
        const TTableShape shape = CheckTableShape(check.Path(table), check.Name(table), fields, check.Found);
        if (shape.Read && !CheckStrip(check.Path(strip), check.Name(strip), shape.Records, size, check.Found))
            check.Undecodable.insert(check.Name(strip));
        return shape;
    };
    tableAndStrip(QStringLiteral("groups.tbl"), QStringLiteral("groups.img"), {{"type", "name"}, false}, kGroupPicture);
    for (int g = 0; g < groups; ++g)
        tableAndStrip(GroupTableName(g), GroupStripName(g), {Columns(), false}, kProgramPicture);
    tableAndStrip(QStringLiteral("banners.tbl"), QStringLiteral("banners.img"), {{"hint", "action", "duration"}, false},
                  kBannerPicture);
}

const TTableFields kIndexFields{
    {"cd", "category", "title", "vendor", "description", "price", "demo", "shareware", "freeware", "ostalo"},
    true,
    kIndexSizeLimit};

// The index's bytes: the largest file, walked on its own.
void CheckIndexFile(TCheck& check) {
    // Read through a buffer: the load left the index's mapped pages for the rows to bring in.
    CheckTableShape(check.Path(QStringLiteral("index.tbl")), check.Name(QStringLiteral("index.tbl")), kIndexFields,
                    check.Found, TTableWalk::InBlocks);
}

// What the walk finds in a plain index, from its loaded rows: the index must have loaded whole,
// one row to a record. Otherwise the walk is made.
void CheckPlainIndex(const TCatalogue& catalogue, size_t records, TCheck& check) {
    const QString path = check.Path(QStringLiteral("index.tbl"));
    const std::vector<TLoadFailure>& failures = catalogue.LoadFailures();
    const bool whole =
        std::none_of(failures.begin(), failures.end(), [&path](const TLoadFailure& f) { return f.Path == path; });
    const TIndexTable& index = catalogue.Index;
    if (!whole || index.Rows.size() != records) {
        CheckIndexFile(check);
        return;
    }
    const QString file = check.Name(QStringLiteral("index.tbl"));
    for (size_t r = 0; r < records; ++r)
        CheckValueCount(file, static_cast<int>(r + 1), index.Rows[r].size(), index.Columns.size(), check.Found);
    CheckHeaderFields(file, kIndexFields, index.Columns, check.Found);
}

// The files that did not load whole, with the loader's reason.
void CheckLoad(const TCatalogue& catalogue, TCheck& check) {
    for (const TLoadFailure& failure : catalogue.LoadFailures()) {
        const QString file = QFileInfo(failure.Path).fileName();
        if (!check.Undecodable.contains(file)) check.Found.Add(file, 0, {}, TSeverity::Error, failure.Message);
    }
}

// A file the catalogue names on the disc, which the browser cannot open as the author meant.
void CheckDiscFile(TCheck& check, const QString& file, int record, const QString& field, const QString& what,
                   const std::string& path) {
    if (path.empty()) return;
    const QString written = FromCatalogue(path);
    const TCheck::TPlace resolved = check.Place(written);
    if (!resolved.Inside) {
        check.Found.AddRepeated(QStringLiteral("name a file that leads outside the release folder"), file, record,
                                field, TSeverity::Error,
                                QStringLiteral("%1 \"%2\" leads outside the release folder").arg(what, written));
        return;
    }
    if (!resolved.Exists) {
        check.Found.AddRepeated(QStringLiteral("name a file that is not on the disc"), file, record, field,
                                TSeverity::Error, QStringLiteral("%1 \"%2\" is not on the disc").arg(what, written));
        return;
    }
    QString exact = check.Folder() + written;
    exact.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!EntryExists(exact))
        check.Found.AddRepeated(
            QStringLiteral("name a file that is on the disc only in another letter case"), file, record, field,
            TSeverity::Warning,
            QStringLiteral("%1 \"%2\" is on the disc only as \"%3\": it is found where names ignore "
                           "letter case, not on case-sensitive media")
                .arg(what, written, resolved.Path.mid(check.Folder().size())));
}

void CheckGroupList(const TCatalogue& catalogue, TCheck& check) {
    const QString file = check.Name(QStringLiteral("groups.tbl"));
    for (int g = 0; g < catalogue.Groups.Count(); ++g) {
        const TGroup* group = catalogue.Groups.Items(g);
        if (group->Name().empty())
            check.Found.AddRepeated(QStringLiteral("have no name"), file, g + 1, QStringLiteral("name"),
                                    TSeverity::Warning, QStringLiteral("the group has no name"));
        if (group->GroupTypeText && group->GroupTypeText->empty())
            check.Found.AddRepeated(QStringLiteral("have no type"), file, g + 1, QStringLiteral("type"),
                                    TSeverity::Warning,
                                    QStringLiteral("the group has no type; it shows as a group of categories"));
        else if (group->GroupTypeText)
            check.Found.AddRepeated(
                QStringLiteral("have a group type that is not a number"), file, g + 1, QStringLiteral("type"),
                TSeverity::Error,
                QStringLiteral("the group type \"%1\" is not a number; the group shows as a group of categories")
                    .arg(FromCatalogue(*group->GroupTypeText)));
        else if (group->GroupType != kCategoryGroup && group->GroupType != kIndexGroup)
            check.Found.AddRepeated(
                QStringLiteral("have a group type this program does not know"), file, g + 1, QStringLiteral("type"),
                TSeverity::Warning,
                QStringLiteral("the group type %1 is not one this program knows (0: categories, 1: the index)")
                    .arg(group->GroupType));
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
                check.Found.AddRepeated(QStringLiteral("begin a category that has no name"), file, first,
                                        QStringLiteral("category"), TSeverity::Warning,
                                        QStringLiteral("the category has no name"));
            if (auto earlier = seen.find(category->Name); earlier != seen.end())
                check.Found.AddRepeated(
                    QStringLiteral("begin a category again after its earlier records"), file, first,
                    QStringLiteral("category"), TSeverity::Warning,
                    QStringLiteral(
                        "the category \"%1\" begins again here after its records from record %2: it shows as "
                        "two tabs")
                        .arg(FromCatalogue(category->Name))
                        .arg(earlier->second));
            else
                seen.emplace(category->Name, first);
            std::map<std::string, int> titles;
            for (int p = 0; p < category->Count(); ++p) {
                const TProgram* program = category->ItemAt(p);
                ++record;
                // By position: an edited record may hold fewer values than a program has fields.
                const auto value = [program](TProgramField field) {
                    return program->Values.size() > ColumnOf(field) ? std::string(program->Values[ColumnOf(field)])
                                                                    : std::string();
                };
                const std::string title = value(TProgramField::Title);
                if (title.empty())
                    check.Found.AddRepeated(QStringLiteral("have no title"), file, record, QStringLiteral("title"),
                                            TSeverity::Warning, QStringLiteral("the program has no title"));
                else if (auto same = titles.find(title); same != titles.end())
                    check.Found.AddRepeated(QStringLiteral("repeat a title of an earlier record in their category"),
                                            file, record, QStringLiteral("title"), TSeverity::Warning,
                                            QStringLiteral("the title \"%1\" is also record %2's in this category")
                                                .arg(FromCatalogue(title))
                                                .arg(same->second));
                else
                    titles.emplace(title, record);
                if (const std::string named = value(TProgramField::Group); named != group->Name())
                    check.Found.AddRepeated(
                        QStringLiteral("name another group than the one that holds them"), file, record,
                        QStringLiteral("group"), TSeverity::Warning,
                        QStringLiteral("the record names the group \"%1\", but group %2 is \"%3\": left from a rename?")
                            .arg(FromCatalogue(named))
                            .arg(g + 1)
                            .arg(FromCatalogue(group->Name())));
                CheckDiscFile(check, file, record, QStringLiteral("path"), QStringLiteral("the installer"),
                              value(TProgramField::Path));
            }
        }
    }
}

void CheckBanners(const TCatalogue& catalogue, TCheck& check) {
    const QString file = check.Name(QStringLiteral("banners.tbl"));
    for (int i = 0; i < catalogue.Banners.Count(); ++i) {
        const TBanner* banner = catalogue.Banners.Items(i);
        if (banner->DurationText && banner->DurationText->empty())
            check.Found.AddRepeated(QStringLiteral("have no duration"), file, i + 1, QStringLiteral("duration"),
                                    TSeverity::Warning,
                                    QStringLiteral("the banner has no duration; the rotation stops at this banner"));
        else if (banner->DurationText)
            check.Found.AddRepeated(
                QStringLiteral("have a duration that is not a number"), file, i + 1, QStringLiteral("duration"),
                TSeverity::Error,
                QStringLiteral("the duration \"%1\" is not a number of milliseconds; the rotation stops at this banner")
                    .arg(FromCatalogue(*banner->DurationText)));
        else if (banner->Duration <= 0)
            check.Found.AddRepeated(
                QStringLiteral("have a duration not above zero"), file, i + 1, QStringLiteral("duration"),
                TSeverity::Warning,
                QStringLiteral("the duration %1 is not above zero; the rotation stops at this banner")
                    .arg(banner->Duration));
        const QString action = FromCatalogue(banner->Action);
        if (!action.isEmpty() && !IsAddress(action))
            CheckDiscFile(check, file, i + 1, QStringLiteral("action"), QStringLiteral("the banner's file"),
                          banner->Action);
    }
}

// A disc number the disc filter tells apart from the same number written plainly.
QString DiscNumberProblem(std::string_view cd) {
    if (cd.empty()) return {};
    if (cd.front() == ' ' || cd.back() == ' ' || cd.front() == '\t' || cd.back() == '\t')
        return QStringLiteral("has blanks around it");
    if (cd.size() > 1 && cd.front() == '0' &&
        std::all_of(cd.begin(), cd.end(), [](char c) { return c >= '0' && c <= '9'; }))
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
            const std::string_view value =
                notedCategories ? notedCategories->Of(r) : row[static_cast<size_t>(category)];
            if (r == 0 || value != lastCategory) spellings.try_emplace(value, r + 1);
            lastCategory = value;
        }
    }
    for (const auto& [disc, first] : discs) {
        const QString problem = DiscNumberProblem(disc);
        if (problem.isEmpty()) continue;
        check.Found.AddRepeated(
            QStringLiteral("begin a disc number the disc filter takes for another"), file,
            static_cast<int>(first.Record), QStringLiteral("cd"), TSeverity::Warning,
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
            check.Found.AddRepeated(
                QStringLiteral("begin a category spelt in another letter case"), file, static_cast<int>(record),
                QStringLiteral("category"), TSeverity::Warning,
                QStringLiteral("the category \"%1\" is spelt \"%2\" in record %3: they differ only in letter case")
                    .arg(text, first->second.first)
                    .arg(first->second.second));
    }
}

// What Save would refuse, in its own words.
void CheckStorable(const TCatalogue& catalogue, TCheck& check) {
    ForEachUnstorableValue(
        catalogue.Caption, catalogue.Banners, catalogue.Groups, [&check](const TUnstorableValue& value) {
            check.Found.AddRepeated(QStringLiteral("hold values that Save refuses"), check.Name(value.File),
                                    value.Record, value.Field, TSeverity::Error, value.Message);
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
        if (!number || index < catalogue.Groups.Count() || lower.left(lower.size() - 4) != QString::number(index))
            continue;
        check.Found.Add(
            name, 0, {}, TSeverity::Warning,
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

// The second core's share of a check: the index's bytes, walked whole, or, for a catalogue it
// sees loaded, looked over for anything but plain records, which the rows then tell about; and,
// when told how many groups the loader found, the groups' tables and strips, while the catalogue
// loads.
struct TSecondCore {
    TCheck IndexFile;
    TCheck Files;
    std::promise<std::optional<int>> GroupsListed;  // empty: the files are not this core's to check
    std::promise<bool> Loaded;                      // false: the rows are not this core's to look at
    TBesideTask Done;

    enum class TIndexBytes { Walked, FromRowsWherePlain };

    TSecondCore(const QString& releaseFolder, const TCatalogue& catalogue, TIndexBytes indexBytes)
        : IndexFile(releaseFolder), Files(releaseFolder) {
        Done = TBesideTask([this, &catalogue, indexBytes, listed = GroupsListed.get_future().share(),
                            loaded = Loaded.get_future().share()] {
            std::optional<size_t> plainRecords;
            if (indexBytes == TIndexBytes::FromRowsWherePlain)
                plainRecords =
                    CountPlainTableRecords(IndexFile.Path(QStringLiteral("index.tbl")), kIndexFields.SizeLimit);
            if (!plainRecords) CheckIndexFile(IndexFile);
            if (const std::optional<int> groups = listed.get()) CheckFiles(*groups, Files);
            if (loaded.get() && plainRecords) CheckPlainIndex(catalogue, *plainRecords, IndexFile);
        });
    }
    // Waits for the second core whatever happens here.
    ~TSecondCore() {
        if (!Done.Valid()) return;
        TellUnlessTold(GroupsListed, std::optional<int>());
        TellUnlessTold(Loaded, false);
        try {
            Done.Wait();
        } catch (...) {
            // The check's own failure was raised where it was joined.
        }
    }

private:
    template <typename T>
    static void TellUnlessTold(std::promise<T>& promise, T value) {
        try {
            promise.set_value(std::move(value));
        } catch (const std::future_error&) {
            // Told already.
        }
    }
};

// The findings of both cores, once the second has ended: the files', the index's bytes', the
// load's failures but for strips whose entries the files' check has named, and the values'.
std::vector<TFinding> Gathered(const QString& releaseFolder, const TCatalogue& catalogue, TSecondCore& second,
                               TCheck& files, TCheck& values) {
    second.Done.Wait();
    TCheck load(releaseFolder);
    load.Undecodable = files.Undecodable;
    CheckLoad(catalogue, load);
    CheckSaveLeftovers(releaseFolder, load.Found);
    std::vector<TFinding> findings = files.Found.Take();
    for (TCheck* part : {&second.IndexFile, &load, &values}) {
        std::vector<TFinding> more = part->Found.Take();
        findings.insert(findings.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    // In the order of the files, then of their records, as an author reads them.
    std::stable_sort(findings.begin(), findings.end(), [](const TFinding& a, const TFinding& b) {
        return std::tie(a.File, a.Record) < std::tie(b.File, b.Record);
    });
    return findings;
}

}  // namespace

std::vector<TFinding> CheckCatalogue(const QString& releaseFolder) {
    // A thread of the check's own looks over the index's bytes from the start and, once the load
    // has listed the groups, checks their tables and strips; the load meanwhile uses both cores as
    // it always does. Once the catalogue is loaded, its values are checked here.
    TCatalogue catalogue;
    TSecondCore second(releaseFolder, catalogue, TSecondCore::TIndexBytes::FromRowsWherePlain);
    LoadCatalogue(releaseFolder, catalogue, {}, [&second](int groups) { second.GroupsListed.set_value(groups); });
    second.Loaded.set_value(true);
    TCheck values(releaseFolder);
    CheckValues(catalogue, values);
    return Gathered(releaseFolder, catalogue, second, second.Files, values);
}

std::vector<TFinding> CheckCatalogue(const QString& releaseFolder, const TCatalogue& catalogue) {
    // Loaded already, perhaps long ago: the index's bytes are walked, which takes the second core
    // as long as everything else here.
    TSecondCore second(releaseFolder, catalogue, TSecondCore::TIndexBytes::Walked);
    second.GroupsListed.set_value(std::nullopt);
    second.Loaded.set_value(false);
    TCheck files(releaseFolder), values(releaseFolder);
    CheckFiles(catalogue.Groups.Count(), files);
    CheckValues(catalogue, values);
    return Gathered(releaseFolder, catalogue, second, files, values);
}

QString FindingLine(const TFinding& finding) {
    QString line = finding.File;
    if (finding.Record > 0) line += QLatin1Char(':') + QString::number(finding.Record);
    if (!finding.Field.isEmpty()) line += QLatin1Char(':') + finding.Field;
    line += finding.Severity == TSeverity::Error ? QStringLiteral(": error: ") : QStringLiteral(": warning: ");
    line += finding.Message;
    // A disc's bytes reach the terminal only as text: an escape sequence in a value must not
    // clear the screen or print a report of its own.
    QString shown;
    shown.reserve(line.size());
    for (const QChar c : line) {
        const char16_t code = c.unicode();
        const auto hex = [code](int digits) {
            return QString::number(code, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
        };
        if (code < 0x20 || code == 0x7F)
            shown += QStringLiteral("\\x") + hex(2);
        else if (code >= 0x80 && code <= 0x9F)  // the C1 controls, which some terminals obey too
            shown += QStringLiteral("\\u") + hex(4);
        else
            shown += c;
    }
    return shown;
}

QString FindingsSummary(const std::vector<TFinding>& findings) {
    const auto errors = std::count_if(findings.begin(), findings.end(),
                                      [](const TFinding& f) { return f.Severity == TSeverity::Error; });
    const auto warnings = static_cast<qsizetype>(findings.size()) - errors;
    if (findings.empty()) return QStringLiteral("no problems found");
    auto count = [](qsizetype n, const char* one) {
        return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(one)).arg(n == 1 ? "" : "s");
    };
    return count(errors, "error") + QStringLiteral(", ") + count(warnings, "warning");
}

QString FindingsJson(const std::vector<TFinding>& findings) {
    QJsonArray array;
    for (const TFinding& f : findings) {
        QJsonObject object;
        object.insert(QStringLiteral("file"), f.File);
        object.insert(QStringLiteral("record"), f.Record > 0 ? QJsonValue(f.Record) : QJsonValue());
        object.insert(QStringLiteral("field"), f.Field.isEmpty() ? QJsonValue() : QJsonValue(f.Field));
        object.insert(QStringLiteral("severity"),
                      f.Severity == TSeverity::Error ? QStringLiteral("error") : QStringLiteral("warning"));
        object.insert(QStringLiteral("message"), f.Message);
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

int CheckExitCode(const std::vector<TFinding>& findings) {
    if (findings.empty()) return 0;
    return std::any_of(findings.begin(), findings.end(),
                       [](const TFinding& f) { return f.Severity == TSeverity::Error; })
               ? 2
               : 1;
}
