/*
 * Stamps a catalogue's files as stat sees them and later compares the stamps with the disk to find
 * what was written in between. StampCatalogueFiles makes the map that ChangedSinceStamped takes
 * back, keyed by file name, so the names asked about must be spelled as it spelled them. Links are
 * judged apart from this: stat follows a link, so LinkOutOfFolder uses lstat to see the link
 * itself and a resolved path to see where it ends.
 */
#include "storage/SavedFiles.h"

#include "storage/CatalogueFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstdlib>
#include <sys/stat.h>

namespace {

const QStringList kFixedNames = {QStringLiteral("caption.txt"), QStringLiteral("banners.tbl"),
                                 QStringLiteral("banners.img"), QStringLiteral("groups.tbl"),
                                 QStringLiteral("groups.img")};

std::optional<QByteArray> Resolved(const QByteArray& path) {
    char* resolved = ::realpath(path.constData(), nullptr);
    if (!resolved) return std::nullopt;
    QByteArray result(resolved);
    std::free(resolved);
    return result;
}

}  // namespace

// The five fixed names come first, then a table and a strip for each group: 2 groups give 5 + 2 *
// 2 = 9 names, 0 groups the five alone.
QStringList SavedFileNames(int groups) {
    QStringList names = kFixedNames;
    for (int g = 0; g < groups; ++g) names << GroupTableName(g) << GroupStripName(g);
    return names;
}

TFileStamp StampOf(const QString& path) {
    struct stat status {};
    TFileStamp stamp;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return stamp;
    stamp.Exists = true;
    stamp.Device = status.st_dev;
    stamp.Inode = status.st_ino;
    stamp.Size = status.st_size;
    stamp.ModifiedNs = int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return stamp;
}

TFileStamps StampCatalogueFiles(const QString& folder) {
    TFileStamps stamps;
    QStringList names = kFixedNames;
    // Nine digits at most keep toInt below in range: 999999999 fits an int, ten digits might not.
    static const QRegularExpression groupFile(QStringLiteral("^(\\d{1,9})\\.(tbl|img)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        const QRegularExpressionMatch match = groupFile.match(entry);
        if (!match.hasMatch()) continue;
        // Leading zeros and capitals go, so 007.TBL and 7.tbl both become 7.tbl and are stamped
        // once.
        const QString name =
            QString::number(match.captured(1).toInt()) + QLatin1Char('.') + match.captured(2).toLower();
        if (!names.contains(name)) names << name;
    }
    for (const QString& name : names) {
        const TFileStamp stamp = StampOf(CatalogueFile(folder, name));
        // A missing file gets no entry, so ChangedSinceStamped counts one that appears later as
        // changed.
        if (stamp.Exists) stamps[name] = stamp;
    }
    return stamps;
}

QStringList ChangedSinceStamped(const QString& folder, const TFileStamps& stamps, const QStringList& names) {
    QStringList changed;
    for (const QString& name : names) {
        const QString path = CatalogueFile(folder, name);
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        const auto loaded = stamps.find(name);
        if (loaded == stamps.end() || !(loaded->second == StampOf(path)))
            changed << QDir(folder).relativeFilePath(path);
    }
    return changed;
}

QByteArray ResolvedFolder(const QString& folder) {
    const QByteArray encoded = QFile::encodeName(folder);
    QByteArray resolved = Resolved(encoded).value_or(encoded);
    // The closing separator keeps the prefix test in LinkOutOfFolder to whole names: /a/rel/ does
    // not match /a/rel2/x.
    if (!resolved.endsWith('/')) resolved += '/';
    return resolved;
}

std::optional<QByteArray> LinkOutOfFolder(const QString& folder, const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(encoded.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) return std::nullopt;
    const std::optional<QByteArray> target = Resolved(encoded);
    if (!target) return std::nullopt;
    // Both sides are resolved, so a folder that is itself reached through a link still matches the
    // files in it.
    if (target->startsWith(ResolvedFolder(folder))) return std::nullopt;
    return target;
}

QString LinkOutOfFolderMessage(const QString& path, const QByteArray& target) {
    // One arg call fills both places at once, so a %2 inside the path is left as it is.
    return QStringLiteral(
               "%1 is a symbolic link that leads outside the release folder, to %2: it is read, but Save never "
               "writes outside the folder. Put a copy of the file in the folder in place of the link to save it.")
        .arg(path, QFile::decodeName(target));
}

std::optional<TLoadFailure> LinkOutOfFolderFailure(const QString& folder, const QString& name) {
    const QString path = CatalogueFile(folder, name);
    const std::optional<QByteArray> target = LinkOutOfFolder(folder, path);
    if (!target) return std::nullopt;
    return TLoadFailure{path, LinkOutOfFolderMessage(path, *target), true};
}
