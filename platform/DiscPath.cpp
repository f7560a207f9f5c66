#include "platform/DiscPath.h"

#include "platform/ImageFolders.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace {

// Whether the folder holds an entry of that name; a link counts even when it leads nowhere.
bool HasEntry(const QString& folder, const QString& name) {
    if (FindImagePath(folder).Folder) return EntryExists(folder + name);
    const QFileInfo entry(folder + name);
    return entry.exists() || entry.isSymLink();
}

// The folder's own spelling of a name that ignores letter case; empty when it has none.
QString SpellingInFolder(const QString& folder, const QString& name) {
    QStringList matches;
    const QStringList entries = FolderNames(folder);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) matches << entry;
    if (matches.isEmpty()) return {};
    // The listing's order is the file system's; sorting makes the choice the same on every run.
    return *std::min_element(matches.cbegin(), matches.cend());
}

// The parts of a path once "." and ".." are resolved; none when ".." climbs above its start.
std::optional<QStringList> LexicalParts(const QString& path) {
    QStringList parts;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            if (parts.isEmpty()) return std::nullopt;
            parts.removeLast();
            continue;
        }
        parts << part;
    }
    return parts;
}

// Whether the folder followed by the parts, once every link on the way is followed, still lies
// in the folder. Only what exists can be a link, so the deepest part that exists decides; a link
// that leads nowhere cannot be shown to stay inside.
bool StaysInside(const QString& folder, const QStringList& parts) {
    // Inside a disc image no link is followed: a link there is never started, opened or extracted.
    if (const TImagePath inImage = FindImagePath(folder); inImage.Folder) {
        QString relative = inImage.Relative;
        for (const QString& part : parts) {
            relative += (relative.isEmpty() ? QString() : QStringLiteral("/")) + part;
            if (inImage.Folder->Entry(relative).Type == TImageEntry::Kind::Other) return false;
        }
        return true;
    }
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty()) return true;  // the folder itself is not there, so nothing below it is
    const QString rootWithSeparator = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    for (qsizetype n = parts.size(); n > 0; --n) {
        const QFileInfo entry(folder + parts.first(n).join(QLatin1Char('/')));
        const QString canonical = entry.canonicalFilePath();
        if (canonical.isEmpty()) {
            if (entry.isSymLink()) return false;
            continue;
        }
        return canonical == root || canonical.startsWith(rootWithSeparator);
    }
    return true;
}

}  // namespace

TDiscPath ResolveDiscPath(const QString& releaseFolder, const QString& cataloguePath) {
    QString slashed = cataloguePath;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const std::optional<QStringList> lexical = LexicalParts(slashed);
    if (!lexical) return {releaseFolder + slashed, false};

    QStringList parts;
    bool onDisc = true;  // whether every part so far was found
    for (const QString& part : *lexical) {
        const QString folder =
            releaseFolder + parts.join(QLatin1Char('/')) + (parts.isEmpty() ? QString() : QStringLiteral("/"));
        QString spelling = part;
        if (onDisc && !HasEntry(folder, part)) {
            spelling = SpellingInFolder(folder, part);
            if (spelling.isEmpty()) {
                spelling = part;
                onDisc = false;
            }
        }
        parts << spelling;
    }

    QString path = releaseFolder + parts.join(QLatin1Char('/'));
    if (!parts.isEmpty() && slashed.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return {path, StaysInside(releaseFolder, parts)};
}

bool IsAddress(const QString& target) {
    if (target.startsWith(QStringLiteral("www."), Qt::CaseInsensitive)) return true;
    const QUrl url(target);
    // One-letter schemes are drive letters of a path, not addresses; a file: URL names a file.
    return url.isValid() && url.scheme().size() > 1 &&
           url.scheme().compare(QStringLiteral("file"), Qt::CaseInsensitive) != 0;
}
