#include "storage/LibraryCheck.h"

#include "model/IndexTable.h"
#include "platform/Codepage.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueCheck.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/CatalogueFiles.h"
#include "storage/DigestCover.h"
#include "storage/Disc.h"
#include "storage/TabDBFile.h"

#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

// Severities, by what a person of the series meets:
// - two discs with one number: an error. A result of the index that names the number leads to
//   one of them only, so the other's programs are out of reach from every index of the series.
// - numbers missing from the series: a warning. Nothing on the discs is wrong; the library may
//   simply lack a disc its owner never had.
// - an index record naming a title its disc lacks: a warning. The record leads to a disc where
//   the program is not found, yet it is often only spelt otherwise there, and the disc itself
//   loses nothing.

namespace {

using TSeverity = TFinding::TSeverity;
// Looked up by a view of the index's bytes, without a string made for each record.
struct TTitleHash {
    using is_transparent = void;
    size_t operator()(std::string_view title) const { return std::hash<std::string_view>()(title); }
};
using TTitles = std::unordered_set<std::string, TTitleHash, std::equal_to<>>;

// A file of the disc named by its path in the library.
QString InLibrary(const TLibraryDisc& disc, const QString& file) {
    if (disc.RelativePath.isEmpty() || disc.RelativePath == QLatin1String(".")) return file;
    return file.isEmpty() ? disc.RelativePath : disc.RelativePath + QLatin1Char('/') + file;
}

// The titles of the disc's programs, from every group's table; empty when a table cannot be read.
TTitles ProgramTitles(const QString& folder) {
    int groups = 0;
    TTabDBRecordset groupList(CatalogueFile(folder, QStringLiteral("groups.tbl")), fmOpenRead);
    for (const TStringList* record = groupList.First(); record; record = groupList.Next()) ++groups;
    TTitles titles;
    for (int g = 0; g < groups; ++g) {
        TTabDBRecordset programs(CatalogueFile(folder, GroupTableName(g)), fmOpenRead);
        const TStringList* record = programs.First();
        const int title = programs.FieldIndex("title");
        for (; record; record = programs.Next())
            if (title >= 0) titles.insert(programs.ValueAt(title));
    }
    return titles;
}

// Each disc's own check, its files named by their path in the library. Notes the titles of each
// disc's programs while the disc is open; none for a disc that cannot be opened.
void CheckDiscs(const TLibrary& library, std::vector<TFinding>& findings,
                std::map<const TLibraryDisc*, TTitles>& titles) {
    for (const TLibraryDisc& disc : library.Discs) {
        try {
            const TOpenedDisc opened = OpenDisc(disc.Path);
            for (TFinding& finding : CheckCatalogue(opened.ReleaseFolder)) {
                finding.File = InLibrary(disc, finding.File);
                findings.push_back(std::move(finding));
            }
            titles.emplace(&disc, ProgramTitles(opened.ReleaseFolder));
        } catch (const Exception& e) {
            findings.push_back({InLibrary(disc, {}), 0, {}, TSeverity::Error, e.Message()});
        }
    }
}

QString NumberFound(const TLibraryDisc& disc) {
    return QStringLiteral("%1 (found by its %2)").arg(disc.Number).arg(DiscNumberSourceName(disc.Source));
}

// Two discs with one number, and the numbers missing between the lowest and the highest.
void CheckNumbers(const TLibrary& library, TFindings& found) {
    std::map<int, std::vector<const TLibraryDisc*>> byNumber;
    for (const TLibraryDisc& disc : library.Discs)
        if (disc.Number > 0) byNumber[disc.Number].push_back(&disc);
    for (const auto& [number, discs] : byNumber)
        for (size_t d = 1; d < discs.size(); ++d)
            found.Add(InLibrary(*discs[d], {}), 0, {}, TSeverity::Error,
                      QStringLiteral("the disc number %1 is also that of %2: a result of the index that names disc %3 "
                                     "leads to only one of them")
                          .arg(NumberFound(*discs[d]), discs[0]->RelativePath, QString::number(number)));
    const TLibraryDisc* before = nullptr;
    for (const auto& [number, discs] : byNumber) {
        if (before && number > before->Number + 1) {
            const int first = before->Number + 1, last = number - 1;
            const QString missing = first == last ? QStringLiteral("the number %1").arg(first)
                                                  : QStringLiteral("the numbers %1 to %2").arg(first).arg(last);
            found.Add(InLibrary(*discs[0], {}), 0, {}, TSeverity::Warning,
                      QStringLiteral("no disc of the library has %1, between disc %2 (%3) and this one")
                          .arg(missing)
                          .arg(before->Number)
                          .arg(before->RelativePath));
        }
        before = discs[0];
    }
}

// The titles of the discs of the number, together; none when no disc of the library has it or
// none of them could be read.
const TTitles* TitlesOf(int number, const TLibrary& library, const std::map<const TLibraryDisc*, TTitles>& titles,
                        std::map<int, std::optional<TTitles>>& byNumber) {
    auto [known, added] = byNumber.try_emplace(number);
    if (added) {
        for (const TLibraryDisc& disc : library.Discs) {
            const auto read = titles.find(&disc);
            if (disc.Number != number || read == titles.end()) continue;
            if (!known->second) known->second.emplace();
            known->second->insert(read->second.begin(), read->second.end());
        }
    }
    return known->second ? &*known->second : nullptr;
}

// Index records that name a disc of the library which does not hold the title. A record found
// on several discs' indexes is named once, in the newest index that holds it; an index whose
// digest shows it lists only what indexes read before list is not read.
void CheckIndexRecords(const TLibrary& library, const std::map<const TLibraryDisc*, TTitles>& titles,
                       TFindings& found) {
    std::vector<const TLibraryDisc*> newestFirst;
    for (const TLibraryDisc& disc : library.Discs) newestFirst.push_back(&disc);
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [](const TLibraryDisc* a, const TLibraryDisc* b) { return a->Number > b->Number; });
    TDigestCover read;
    std::map<int, std::optional<TTitles>> byNumber;
    std::set<std::pair<int, std::string>> named;
    for (const TLibraryDisc* disc : newestFirst) {
        if (read.Covers(disc->IndexDigest)) continue;
        TIndexTable index;
        QString file = QStringLiteral("index.tbl");
        try {
            const TOpenedDisc opened = OpenDisc(disc->Path);
            file = QFileInfo(CatalogueFile(opened.ReleaseFolder, file)).fileName();
            LoadIndexTable(opened.ReleaseFolder, index);
            read.Add(disc->IndexDigest);
        } catch (const std::exception&) {
            // The disc's own check names why; the records read before it stay to be looked at.
        }
        const int title = ColumnIndex(index.Columns, "title");
        const size_t rows = std::min(index.Rows.size(), index.DiscSpellings.Rows());
        for (size_t r = 0; r < rows; ++r) {
            const int number = DiscNumberOf(index.DiscSpellings.Of(r));
            const TTitles* held = number > 0 ? TitlesOf(number, library, titles, byNumber) : nullptr;
            if (!held) continue;
            const TIndexRow& row = index.Rows[r];
            const std::string_view name = title >= 0 && static_cast<size_t>(title) < row.size()
                                              ? row[static_cast<size_t>(title)]
                                              : std::string_view();
            if (held->contains(name) || !named.emplace(number, std::string(name)).second) continue;
            found.AddRepeated(QStringLiteral("name a title their disc does not hold"), InLibrary(*disc, file),
                              static_cast<int>(r + 1), QStringLiteral("title"), TSeverity::Warning,
                              QStringLiteral("disc %1 (%2) holds no program titled \"%3\"")
                                  .arg(number)
                                  .arg(library.Numbered(number)->RelativePath, FromCatalogue(name)));
        }
    }
}

}  // namespace

std::vector<TFinding> CheckLibrary(const TLibrary& library) {
    std::vector<TFinding> findings;
    std::map<const TLibraryDisc*, TTitles> titles;
    CheckDiscs(library, findings, titles);
    TFindings own;
    CheckNumbers(library, own);
    CheckIndexRecords(library, titles, own);
    std::vector<TFinding> more = own.Take();
    findings.insert(findings.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    return findings;
}
