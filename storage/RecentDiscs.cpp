/*
 * Keeps two short lists in the user's settings file, one of discs with captions and one of library
 * folders. Every change reads the list, removes the entries that name the same folder, puts the
 * new one in front where there is one, and writes the list back. Nothing is held in memory between
 * calls, so each call sees what the settings hold at that moment.
 */
#include "storage/RecentDiscs.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kListKey = QStringLiteral("recentDiscs");
const QString kPathKey = QStringLiteral("path");
const QString kCaptionKey = QStringLiteral("caption");
const QString kLibrariesKey = QStringLiteral("libraries");

// In the user's configuration folder, in a file of the program's own name.
QSettings Settings() {
    // QSettings cannot be copied; returned as a temporary, it is built directly in the caller's
    // variable.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("discbrowser"),
                     QStringLiteral("discbrowser"));
}

void Store(const QList<TRecentDisc>& discs) {
    QSettings settings = Settings();
    // The old array goes first: writing nine discs over ten would otherwise leave the tenth one's
    // keys in the file.
    settings.remove(kListKey);
    settings.beginWriteArray(kListKey, int(discs.size()));
    for (int i = 0; i < discs.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(kPathKey, discs[i].Path);
        settings.setValue(kCaptionKey, discs[i].Caption);
    }
    settings.endArray();
    settings.sync();
}

// One path for one disc, however it was named: "disc/" and "disc" are the same folder.
QString Normal(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

}  // namespace

QString TRecentDisc::ShownName() const { return Caption.isEmpty() ? QFileInfo(Path).fileName() : Caption; }

QList<TRecentDisc> RecentDiscs() {
    QSettings settings = Settings();
    QList<TRecentDisc> discs;
    const int count = settings.beginReadArray(kListKey);
    // The limit counts the discs taken, not the positions passed, so an entry with an empty path
    // uses up no place: of twelve entries with two empty, ten are returned.
    for (int i = 0; i < count && discs.size() < kRecentDiscCount; ++i) {
        settings.setArrayIndex(i);
        const QString path = settings.value(kPathKey).toString();
        if (!path.isEmpty()) discs.push_back({path, settings.value(kCaptionKey).toString()});
    }
    settings.endArray();
    return discs;
}

void RememberDisc(const QString& path, const QString& caption) {
    const QString normal = Normal(path);
    QList<TRecentDisc> discs = RecentDiscs();
    // The kept path is normalised too, so an entry written in another spelling is still
    // recognised. The new entry is stored in its absolute form, which no longer depends on the
    // current folder.
    discs.removeIf([&](const TRecentDisc& disc) { return Normal(disc.Path) == normal; });
    discs.prepend({normal, caption});
    while (discs.size() > kRecentDiscCount) discs.removeLast();
    Store(discs);
}

void ForgetDisc(const QString& path) {
    const QString normal = Normal(path);
    QList<TRecentDisc> discs = RecentDiscs();
    discs.removeIf([&](const TRecentDisc& disc) { return Normal(disc.Path) == normal; });
    Store(discs);
}

QList<QString> RecentLibraries() {
    QList<QString> libraries = Settings().value(kLibrariesKey).toStringList();
    libraries.removeAll(QString());
    return libraries.mid(0, kRecentDiscCount);
}

void RememberLibrary(const QString& folder) {
    const QString normal = Normal(folder);
    QList<QString> libraries = RecentLibraries();
    libraries.removeIf([&](const QString& library) { return Normal(library) == normal; });
    libraries.prepend(normal);
    QSettings settings = Settings();
    // With ten libraries kept and a new one in front there are eleven; the cut takes the last,
    // which is the oldest.
    settings.setValue(kLibrariesKey, QStringList(libraries.mid(0, kRecentDiscCount)));
    settings.sync();
}
