/*
 * Keeps the record of a save under way in the catalogue's folder, and finishes or undoes that save
 * from it. WriteSaveJournal puts the record in place whole, and ReadSaveJournal takes it back only
 * if each entry still fits the folder as it is now. RollForward and RollBack judge each entry by
 * which of its temp, backup and real files exist, so either can be run again after stopping
 * halfway. The moves must be synced with SyncFolders before RemoveSaveJournal drops the record, or
 * a crash could leave them half done with nothing to tell of it.
 */
#include "storage/SaveJournal.h"

#include "platform/Exceptions.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"
#include "storage/SavedFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const kSaveJournalName = ".catalogue.journal";

namespace {

// Version 2 names files relative to the folder; version 1 named them by absolute paths.
constexpr char kJournalHeading[] = "discbrowser save 2";
// Accepted when reading; JournalText writes the other heading.
constexpr char kAbsoluteJournalHeading[] = "discbrowser save 1";
// A record names two files per catalogue file: far less than this for any disc.
constexpr qint64 kJournalSizeLimit = 64 * 1024 * 1024;

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

// Uses lstat, so a link counts as present even when its target is gone.
bool Exists(const QByteArray& path) {
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0;
}

bool IsRegularFile(const QByteArray& path) {
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// Device and inode decide, so two hard links to one file are the same file; RollBack and
// SaveStillPending meet this with a backup of a file not yet replaced.
bool SameFile(const QByteArray& a, const QByteArray& b) {
    struct stat first {};
    struct stat second {};
    return ::lstat(a.constData(), &first) == 0 && ::lstat(b.constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The answer has no closing slash: "/d/cat/0.tbl" gives "/d/cat", and a file at the root gives
// "/".
QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray BaseName(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// Reads errno, so it must come straight after the call that failed. It answers false in every
// case, to let callers return it directly.
bool Failed(QString& reason, const QByteArray& path) {
    reason = QStringLiteral("%1: %2").arg(QFile::decodeName(path), SystemMessage(errno));
    return false;
}

// A file the recovery would move must be a regular file of its own: a link planted in its
// place is neither followed nor moved into the catalogue.
bool ExpectRegular(const QByteArray& path, QString& reason) {
    if (IsRegularFile(path)) return true;
    reason = QStringLiteral("%1 is not a regular file: something else was put in its place, and it is left alone")
                 .arg(QFile::decodeName(path));
    return false;
}

bool SyncFolder(const QByteArray& folder, QString& reason) {
    const int fd = Sys::Open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failed(reason, folder);
    const bool synced = Sys::Fsync(fd) == 0;
    // Before the Close, which could change the errno that Failed reads.
    if (!synced) Failed(reason, folder);
    Sys::Close(fd);
    return synced;
}

// The path's place in the folder; every path of a save lies in it.
QByteArray InFolder(const QByteArray& folder, const QByteArray& path) {
    // The folder must end in a slash: "/d/cat/" and "/d/cat/0.tbl" give "0.tbl", while without it
    // the place would start with a slash and IsPlainPlace would refuse it on reading. Percent
    // encoding turns a TAB or LF in a name into %09 or %0A, so neither can split a record.
    if (!path.startsWith(folder)) throw EFCreateError(QFile::decodeName(path));
    return path.mid(folder.size()).toPercentEncoding();
}

QByteArray JournalText(const QString& folder, TSaveState state, const std::vector<TSaveEntry>& entries) {
    const QByteArray base = Encoded(folder);
    QByteArray text = QByteArray(kJournalHeading) + "\n" + (state == TSaveState::Forward ? "forward" : "undo") + "\n";
    // A new "0.tbl" without a backup gives the fields E, 0.tbl, 0.tbl, .0.tbl.Ab3dE9.saving and -,
    // with a TAB between them.
    for (const TSaveEntry& entry : entries)
        text += "E\t" + Encoded(entry.Name).toPercentEncoding() + "\t" + InFolder(base, entry.Real) + "\t" +
                InFolder(base, entry.Temp) + "\t" +
                (entry.Backup.isEmpty() ? QByteArray("-") : InFolder(base, entry.Backup)) + "\n";
    // The closing line lets the reader tell a whole record from one cut short.
    return text + "end\n";
}

// A place in the folder as a record may name it: no absolute path, no step up or aside.
bool IsPlainPlace(const QByteArray& place) {
    if (place.isEmpty() || place.startsWith('/')) return false;
    // An empty step comes from a doubled or closing slash: "sub/0.tbl" passes, "sub//0.tbl" and
    // "sub/../0.tbl" do not.
    for (const QByteArray& step : place.split('/'))
        if (step.isEmpty() || step == "." || step == "..") return false;
    return true;
}

// A path of a record: a place in the folder, or, in a version 1 record, an absolute path that
// must lie in the folder as it is now. Nothing for anything else, above all for a path that
// leads out: an old record of a folder moved since names the old place, and is not followed.
std::optional<QByteArray> RecordPath(const QString& folder, const QByteArray& field, bool absolute) {
    // Decoded before it is checked, so that an encoded ".." is judged as the step it stands for.
    QByteArray place = QByteArray::fromPercentEncoding(field);
    if (absolute) {
        const QByteArray given = Encoded(folder);
        const QByteArray resolved = ResolvedFolder(folder);
        // The folder may have been recorded under the name it was opened by or with its links
        // resolved. Either start is cut off, and the answer is spelled with the folder's name as
        // given now.
        if (place.startsWith(given))
            place = place.mid(given.size());
        else if (place.startsWith(resolved))
            place = place.mid(resolved.size());
        else
            return std::nullopt;
    }
    if (!IsPlainPlace(place)) return std::nullopt;
    return Encoded(folder) + place;
}

// A catalogue file's name: only those are ever replaced by a save.
bool IsCatalogueName(const QString& name) {
    static const QRegularExpression names(
        QStringLiteral("^(caption\\.txt|groups\\.(tbl|img)|banners\\.(tbl|img)|\\d+\\.(tbl|img))$"),
        QRegularExpression::CaseInsensitiveOption);
    return names.match(name).hasMatch();
}

// Whether `sibling` is a name this program gives to a file beside `real`.
bool IsSiblingOf(const QByteArray& sibling, const QByteArray& real, const char* suffix) {
    // For "0.tbl" and "saving", the name ".0.tbl.Ab3dE9.saving" passes: the start ".0.tbl.", the
    // six characters SiblingName draws, and the end ".saving".
    if (FolderOf(sibling) != FolderOf(real)) return false;
    const QByteArray expectedStart = "." + BaseName(real) + ".";
    const QByteArray name = BaseName(sibling);
    const QByteArray end = QByteArray(".") + suffix;
    if (!name.startsWith(expectedStart) || !name.endsWith(end)) return false;
    const QByteArray middle = name.mid(expectedStart.size(), name.size() - expectedStart.size() - end.size());
    static const QRegularExpression unique(QStringLiteral("^[A-Za-z0-9]{6}$"));
    return unique.match(QString::fromLatin1(middle)).hasMatch();
}

}  // namespace

// Judges the name alone, not whether a save still needs the file. The journal's own temporary file
// has two leading dots, as in "..catalogue.journal.Ab3dE9.saving"; the journal itself does not
// match.
bool IsSaveLeftoverName(const QString& name) {
    static const QRegularExpression ours(
        QStringLiteral(
            "^\\.(caption\\.txt|groups\\.(tbl|img)|banners\\.(tbl|img)|\\d+\\.(tbl|img)|\\.catalogue\\.journal)"
            "\\.[A-Za-z0-9]{6}\\.(saving|old)$"),
        QRegularExpression::CaseInsensitiveOption);
    return ours.match(name).hasMatch();
}

std::optional<std::pair<TSaveState, std::vector<TSaveEntry>>> ReadSaveJournal(const QString& folder, QString& reason) {
    const QString path = folder + QString::fromLatin1(kSaveJournalName);
    if (!IsRegularFile(Encoded(path)) && Exists(Encoded(path))) {
        reason = QStringLiteral("it is not a regular file, and is not followed");
        return std::nullopt;
    }
    const TFileBytes file = ReadFileBytes(path, kJournalSizeLimit);
    if (!file.Error.isEmpty()) {
        reason = file.Error;
        return std::nullopt;
    }
    const QList<QByteArray> lines = file.Bytes.split('\n');
    // Set ahead for the plain returns below. It stays set on success too, so the caller must go by
    // the result and not by the reason.
    reason = QStringLiteral("it is not a record this program wrote");
    // The text ends in LF, so the last piece of the split is empty and "end" stands before it. A
    // record without entries gives 4 pieces, the fewest allowed; entries lie from index 2 up to
    // "end".
    if (lines.size() < 4 || lines[lines.size() - 2] != "end" || !lines.back().isEmpty()) return std::nullopt;
    if (lines[0] != kJournalHeading && lines[0] != kAbsoluteJournalHeading) return std::nullopt;
    const bool absolute = lines[0] == kAbsoluteJournalHeading;
    if (lines[1] != "forward" && lines[1] != "undo") return std::nullopt;
    const TSaveState state = lines[1] == "forward" ? TSaveState::Forward : TSaveState::Undo;
    std::vector<TSaveEntry> entries;
    for (qsizetype i = 2; i < lines.size() - 2; ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() != 5 || fields[0] != "E") return std::nullopt;
        TSaveEntry entry;
        entry.Name = QFile::decodeName(QByteArray::fromPercentEncoding(fields[1]));
        const std::optional<QByteArray> real = RecordPath(folder, fields[2], absolute);
        const std::optional<QByteArray> temp = RecordPath(folder, fields[3], absolute);
        // A "-" gives an empty path that is present, which keeps "no backup" apart from a path
        // that was refused.
        const std::optional<QByteArray> backup =
            fields[4] == "-" ? QByteArray() : RecordPath(folder, fields[4], absolute);
        if (!real || !temp || !backup) {
            reason = QStringLiteral("it names files outside the folder as it is now");
            return std::nullopt;
        }
        entry.Real = *real;
        entry.Temp = *temp;
        entry.Backup = *backup;
        QString unused;
        // Works out afresh which file the name leads to and compares it with the recorded one, so
        // a link pointed elsewhere since the save makes the record invalid. One invalid entry
        // refuses the whole record, before anything is moved.
        const std::optional<QByteArray> replaced = ReplacedFile(folder, folder + entry.Name, unused);
        const bool valid = IsCatalogueName(entry.Name) && !entry.Name.contains('/') && replaced &&
                           *replaced == entry.Real && IsSiblingOf(entry.Temp, entry.Real, "saving") &&
                           (entry.Backup.isEmpty() || IsSiblingOf(entry.Backup, entry.Real, "old"));
        if (!valid) return std::nullopt;
        entries.push_back(std::move(entry));
    }
    return std::make_pair(state, std::move(entries));
}

// Answers the file a save has to replace for this path: the path itself when it is a regular file
// or not there yet, or the target of a link that stays in the folder. Replacing the target leaves
// the link standing.
std::optional<QByteArray> ReplacedFile(const QString& folder, const QString& path, QString& reason) {
    const QByteArray encoded = Encoded(path);
    struct stat status {};
    if (::lstat(encoded.constData(), &status) != 0) {
        if (errno == ENOENT) return encoded;
        reason = SystemMessage(errno);
        return std::nullopt;
    }
    if (S_ISLNK(status.st_mode)) {
        char* resolved = ::realpath(encoded.constData(), nullptr);
        if (!resolved) {
            reason = QStringLiteral("A symbolic link to a file that is not there");
            return std::nullopt;
        }
        const QByteArray real(resolved);
        std::free(resolved);
        const QByteArray inside = ResolvedFolder(folder);
        if (!real.startsWith(inside)) {
            reason = LinkOutOfFolderMessage(path, real);
            return std::nullopt;
        }
        if (::stat(real.constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
            reason = QStringLiteral("A symbolic link to something that is not a file");
            return std::nullopt;
        }
        // The same file by the folder's own path, so that its place in the folder is known.
        return Encoded(folder) + real.mid(inside.size());
    }
    if (!S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? SystemMessage(EISDIR) : QStringLiteral("Not a regular file");
        return std::nullopt;
    }
    return encoded;
}

// The name lies beside the real file, so that a rename between them stays within one folder. It is
// not checked to be free: the caller must create it exclusively and try again if it is taken.
QByteArray SiblingName(const QByteArray& real, const char* suffix) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray unique(6, Qt::Uninitialized);
    // sizeof counts the closing NUL of the 62 letters and digits, and bounded leaves out its upper
    // end, so the index runs from 0 to 61.
    for (char& letter : unique) letter = kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters) - 1)];
    return FolderOf(real) + "/." + BaseName(real) + "." + unique + "." + suffix;
}

// Writes and syncs a temporary file, then renames it over the journal, so a reader finds the old
// record or the new one, not a mixture.
void WriteSaveJournal(const QString& folder, TSaveState state, const std::vector<TSaveEntry>& entries) {
    const QByteArray journal = Encoded(folder + QString::fromLatin1(kSaveJournalName));
    const QByteArray text = JournalText(folder, state, entries);
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = SiblingName(journal, "saving");
        fd = Sys::Open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // A name already taken is worth another draw; another error would only come again.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw EFCreateError(QFile::decodeName(journal));
    const bool written = Sys::WriteAll(fd, text.constData(), size_t(text.size())) && Sys::Fsync(fd) == 0;
    const bool closed = Sys::Close(fd) == 0;
    QString reason;
    if (!written || !closed || Sys::Rename(temp.constData(), journal.constData()) != 0) {
        Sys::Unlink(temp.constData());
        throw EFCreateError(QFile::decodeName(journal));
    }
    // A throw from here comes after the rename: the new record already stands under its name,
    // though it may not outlast a power cut.
    if (!SyncFolder(Encoded(folder), reason)) throw EFCreateError(QFile::decodeName(journal));
}

bool RemoveSaveJournal(const QString& folder, QString& reason) {
    const QByteArray journal = Encoded(folder + QString::fromLatin1(kSaveJournalName));
    // A journal already gone counts as removed, so the call can be repeated; the folder is synced
    // even then.
    if (Sys::Unlink(journal.constData()) != 0 && errno != ENOENT) return Failed(reason, journal);
    return SyncFolder(Encoded(folder), reason);
}

bool SyncFolders(const QString& folder, const std::vector<TSaveEntry>& entries, QString& reason) {
    // absolutePath drops the closing slash, which lets the folder match what FolderOf gives for
    // its files. A file reached through a link may lie in a subfolder, which is then added once.
    // Temps and backups lie beside their real file and need no folder of their own.
    QList<QByteArray> folders{Encoded(QDir(folder).absolutePath())};
    for (const TSaveEntry& entry : entries)
        if (!folders.contains(FolderOf(entry.Real))) folders << FolderOf(entry.Real);
    for (const QByteArray& each : folders)
        if (!SyncFolder(each, reason)) return false;
    return true;
}

bool RollForward(const std::vector<TSaveEntry>& entries, QString& reason) {
    for (const TSaveEntry& entry : entries) {
        // A temp that is gone was renamed by an earlier run, so the entry is done.
        if (!Exists(entry.Temp)) continue;
        if (!ExpectRegular(entry.Temp, reason)) return false;
        if (Sys::Rename(entry.Temp.constData(), entry.Real.constData()) != 0) return Failed(reason, entry.Real);
    }
    return true;
}

// With a backup, the old file is renamed back over the real one. Without one, a missing temp means
// that it became the real file, which is removed, but only where the real path is the catalogue
// name's own and not a link's target.
bool RollBack(const std::vector<TSaveEntry>& entries, const QString& folder, QString& reason) {
    for (const TSaveEntry& entry : entries) {
        if (!entry.Backup.isEmpty()) {
            // Renaming a second name of a file onto the first does nothing: the backup of a file
            // not yet replaced is then removed below.
            if (Exists(entry.Backup) && !ExpectRegular(entry.Backup, reason)) return false;
            if (Exists(entry.Backup) && Sys::Rename(entry.Backup.constData(), entry.Real.constData()) != 0)
                return Failed(reason, entry.Real);
            if (Exists(entry.Backup) && Sys::Unlink(entry.Backup.constData()) != 0) return Failed(reason, entry.Backup);
        } else if (!Exists(entry.Temp) && entry.Real == Encoded(folder + entry.Name) && Exists(entry.Real)) {
            // A file the save created, already in place.
            if (Sys::Unlink(entry.Real.constData()) != 0) return Failed(reason, entry.Real);
        }
        // Comes after the branches above, which take a missing temp as the sign that the save's
        // file is already in place.
        if (Exists(entry.Temp) && Sys::Unlink(entry.Temp.constData()) != 0) return Failed(reason, entry.Temp);
    }
    return true;
}

// Tells from the disk whether the chosen direction still has contents to move. When undoing, a
// backup that is the same file as the real one is just a second name, since nothing was replaced,
// and does not count; neither does a leftover temp.
bool SaveStillPending(TSaveState state, const std::vector<TSaveEntry>& entries, const QString& folder) {
    for (const TSaveEntry& entry : entries) {
        if (state == TSaveState::Forward) {
            if (Exists(entry.Temp)) return true;
        } else if (!entry.Backup.isEmpty()) {
            if (Exists(entry.Backup) && !SameFile(entry.Backup, entry.Real)) return true;
        } else if (!Exists(entry.Temp) && entry.Real == Encoded(folder + entry.Name) && Exists(entry.Real)) {
            return true;
        }
    }
    return false;
}
