#include "platform/DesktopApplications.h"

#include "platform/ReadableFile.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>
#include <vector>

namespace {

// These files are small (a large desktop's cache is some hundred kilobytes); a larger one is not
// read, rather than read without bound.
constexpr qint64 kKeyFileLimit = 8 * 1024 * 1024;

using KeyValues = std::vector<std::pair<QString, QString>>;

// The keys and values in the named groups of a key file ("[Group]" lines, "key=value" lines): the
// form of desktop entries, their folders' caches and the association lists alike. A file that
// cannot be read has none.
KeyValues ReadGroups(const QString& path, const QStringList& groups) {
    const TFileBytes file = ReadFileBytes(path, kKeyFileLimit);
    KeyValues values;
    bool inGroup = false;
    for (const QByteArray& raw : file.Bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line.endsWith(QLatin1Char(']')) && groups.contains(line.mid(1, line.size() - 2));
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inGroup && equals > 0) values.emplace_back(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return values;
}

QStringList ListItems(const QString& list) {
    QStringList items;
    for (const QString& item : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty()) items << item.trimmed();
    return items;
}

// A cache or an association list: one line per type, naming the applications for it.
bool NamesApplicationFor(const QString& path, const QStringList& groups, const QStringList& mimeTypes) {
    for (const auto& [type, applications] : ReadGroups(path, groups))
        if (mimeTypes.contains(type) && !ListItems(applications).isEmpty()) return true;
    return false;
}

// An application's entry names the types it opens, unless it is hidden, which counts as deleted.
bool EntryOpensAny(const QString& entry, const QStringList& mimeTypes) {
    bool opens = false;
    for (const auto& [key, value] : ReadGroups(entry, {QStringLiteral("Desktop Entry")})) {
        if (key == QLatin1String("Hidden") && value == QLatin1String("true")) return false;
        if (key == QLatin1String("MimeType"))
            for (const QString& type : ListItems(value)) opens = opens || mimeTypes.contains(type);
    }
    return opens;
}

// A folder of applications: its cache lists each type's applications; a folder without one (the
// person's own, often) is read entry by entry.
bool FolderOpensAny(const QString& folder, const QStringList& mimeTypes) {
    const QString cache = folder + QStringLiteral("/mimeinfo.cache");
    if (QFileInfo(cache).isFile()) return NamesApplicationFor(cache, {QStringLiteral("MIME Cache")}, mimeTypes);
    QDirIterator entries(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    while (entries.hasNext())
        if (EntryOpensAny(entries.next(), mimeTypes)) return true;
    return false;
}

}  // namespace

bool DesktopHasApplicationFor(const QStringList& mimeTypes) {
    if (mimeTypes.isEmpty()) return false;
    const QStringList applicationFolders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString& folder : applicationFolders)
        if (FolderOpensAny(folder, mimeTypes)) return true;
    // The association lists: an application added for a type, or made its default, opens it.
    const QStringList groups{QStringLiteral("Added Associations"), QStringLiteral("Default Applications")};
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation) + applicationFolders)
        if (NamesApplicationFor(folder + QStringLiteral("/mimeapps.list"), groups, mimeTypes)) return true;
    return false;
}
