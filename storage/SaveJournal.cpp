#include "storage/SaveJournal.h"

#include "platform/Exceptions.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"
#include "storage/CatalogueFiles.h"
#include "storage/Disc.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const kSaveJournalName = ".catalogue.journal";

namespace {

constexpr char kJournalHeading[] = "discbrowser save 1";
// A record names two files per catalogue file: far less than this for any disc.
constexpr qint64 kJournalSizeLimit = 64 * 1024 * 1024;

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

bool Exists(const QByteArray& path) {
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0;
}

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray BaseName(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

bool Failed(QString& reason, const QByteArray& path) {
    reason = QStringLiteral("%1: %2").arg(QFile::decodeName(path), SystemMessage(errno));
    return false;
}

bool SyncFolder(const QByteArray& folder, QString& reason) {
    const int fd = Sys::Open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failed(reason, folder);
    const bool synced = Sys::Fsync(fd) == 0;
    if (!synced) Failed(reason, folder);
    Sys::Close(fd);
    return synced;
}

QByteArray JournalText(TSaveState state, const std::vector<TSaveEntry>& entries) {
    QByteArray text = QByteArray(kJournalHeading) + "\n" + (state == TSaveState::Forward ? "forward" : "undo") + "\n";
    for (const TSaveEntry& entry : entries)
        text += "E\t" + Encoded(entry.Name).toPercentEncoding() + "\t" + entry.Real.toPercentEncoding() + "\t" +
                entry.Temp.toPercentEncoding() + "\t" + (entry.Backup.isEmpty() ? QByteArray("-") : entry.Backup.toPercentEncoding()) +
                "\n";
    return text + "end\n";
}

// A catalogue file's name: only those are ever replaced by a save.
bool IsCatalogueName(const QString& name) {
    static const QRegularExpression names(QStringLiteral("^(caption\\.txt|groups\\.(tbl|img)|banners\\.(tbl|img)|\\d+\\.(tbl|img))$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return names.match(name).hasMatch();
}

// Whether `sibling` is a name this program gives to a file beside `real`.
bool IsSiblingOf(const QByteArray& sibling, const QByteArray& real, const char* suffix) {
    if (FolderOf(sibling) != FolderOf(real)) return false;
    const QByteArray expectedStart = "." + BaseName(real) + ".";
    const QByteArray name = BaseName(sibling);
    const QByteArray end = QByteArray(".") + suffix;
    if (!name.startsWith(expectedStart) || !name.endsWith(end)) return false;
    const QByteArray middle = name.mid(expectedStart.size(), name.size() - expectedStart.size() - end.size());
    static const QRegularExpression unique(QStringLiteral("^[A-Za-z0-9]{6}$"));
    return unique.match(QString::fromLatin1(middle)).hasMatch();
}

// Reads the record; nothing, with the reason, when it is not one this program wrote for this
// folder: a record must never move a file that is not the catalogue's own.
std::optional<std::pair<TSaveState, std::vector<TSaveEntry>>> ReadJournal(const QString& folder, QString& reason) {
    const QString path = folder + QString::fromLatin1(kSaveJournalName);
    const TFileBytes file = ReadFileBytes(path, kJournalSizeLimit);
    if (!file.Error.isEmpty()) {
        reason = file.Error;
        return std::nullopt;
    }
    const QList<QByteArray> lines = file.Bytes.split('\n');
    reason = QStringLiteral("it is not a record this program wrote");
    if (lines.size() < 4 || lines[0] != kJournalHeading || lines[lines.size() - 2] != "end" || !lines.back().isEmpty())
        return std::nullopt;
    if (lines[1] != "forward" && lines[1] != "undo") return std::nullopt;
    const TSaveState state = lines[1] == "forward" ? TSaveState::Forward : TSaveState::Undo;
    std::vector<TSaveEntry> entries;
    for (qsizetype i = 2; i < lines.size() - 2; ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() != 5 || fields[0] != "E") return std::nullopt;
        TSaveEntry entry;
        entry.Name = QFile::decodeName(QByteArray::fromPercentEncoding(fields[1]));
        entry.Real = QByteArray::fromPercentEncoding(fields[2]);
        entry.Temp = QByteArray::fromPercentEncoding(fields[3]);
        if (fields[4] != "-") entry.Backup = QByteArray::fromPercentEncoding(fields[4]);
        QString unused;
        const std::optional<QByteArray> real = ReplacedFile(folder + entry.Name, unused);
        const bool valid = IsCatalogueName(entry.Name) && !entry.Name.contains('/') && real && *real == entry.Real &&
                           IsSiblingOf(entry.Temp, entry.Real, "saving") &&
                           (entry.Backup.isEmpty() || IsSiblingOf(entry.Backup, entry.Real, "old"));
        if (!valid) return std::nullopt;
        entries.push_back(std::move(entry));
    }
    return std::make_pair(state, std::move(entries));
}

// Temporaries and backups of this program's saves in the folder, which no record refers to once
// any interrupted save is dealt with. Those of other users are left alone: they are not ours to
// remove, and with unique names they cannot stand in the way of a save.
void ClearStaleFiles(const QString& folder) {
    // Only names this program gives: a catalogue file's or the record's, a unique part, its end.
    static const QRegularExpression ours(
        QStringLiteral("^\\.(caption\\.txt|groups\\.(tbl|img)|banners\\.(tbl|img)|\\d+\\.(tbl|img)|\\.catalogue\\.journal)"
                       "\\.[A-Za-z0-9]{6}\\.(saving|old)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!ours.match(name).hasMatch()) continue;
        const QByteArray path = Encoded(folder + name);
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0 || status.st_uid != ::geteuid()) continue;
        if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) continue;
        // A leftover that cannot be removed is only clutter: unique names keep it out of the way.
        Sys::Unlink(path.constData());
    }
}

}  // namespace

std::optional<QByteArray> ReplacedFile(const QString& path, QString& reason) {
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
        QByteArray real(resolved);
        std::free(resolved);
        if (::stat(real.constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
            reason = QStringLiteral("A symbolic link to something that is not a file");
            return std::nullopt;
        }
        return real;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? SystemMessage(EISDIR) : QStringLiteral("Not a regular file");
        return std::nullopt;
    }
    return encoded;
}

QByteArray SiblingName(const QByteArray& real, const char* suffix) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray unique(6, Qt::Uninitialized);
    for (char& letter : unique) letter = kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters) - 1)];
    return FolderOf(real) + "/." + BaseName(real) + "." + unique + "." + suffix;
}

void WriteSaveJournal(const QString& folder, TSaveState state, const std::vector<TSaveEntry>& entries) {
    const QByteArray journal = Encoded(folder + QString::fromLatin1(kSaveJournalName));
    const QByteArray text = JournalText(state, entries);
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = SiblingName(journal, "saving");
        fd = Sys::Open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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
    if (!SyncFolder(Encoded(folder), reason)) throw EFCreateError(QFile::decodeName(journal));
}

bool RemoveSaveJournal(const QString& folder, QString& reason) {
    const QByteArray journal = Encoded(folder + QString::fromLatin1(kSaveJournalName));
    if (Sys::Unlink(journal.constData()) != 0 && errno != ENOENT) return Failed(reason, journal);
    return SyncFolder(Encoded(folder), reason);
}

bool SyncFolders(const QString& folder, const std::vector<TSaveEntry>& entries, QString& reason) {
    QList<QByteArray> folders{Encoded(QDir(folder).absolutePath())};
    for (const TSaveEntry& entry : entries)
        if (!folders.contains(FolderOf(entry.Real))) folders << FolderOf(entry.Real);
    for (const QByteArray& each : folders)
        if (!SyncFolder(each, reason)) return false;
    return true;
}

bool RollForward(const std::vector<TSaveEntry>& entries, QString& reason) {
    for (const TSaveEntry& entry : entries)
        if (Exists(entry.Temp) && Sys::Rename(entry.Temp.constData(), entry.Real.constData()) != 0)
            return Failed(reason, entry.Real);
    return true;
}

bool RollBack(const std::vector<TSaveEntry>& entries, const QString& folder, QString& reason) {
    for (const TSaveEntry& entry : entries) {
        if (!entry.Backup.isEmpty()) {
            // Renaming a second name of a file onto the first does nothing: the backup of a file
            // not yet replaced is then removed below.
            if (Exists(entry.Backup) && Sys::Rename(entry.Backup.constData(), entry.Real.constData()) != 0)
                return Failed(reason, entry.Real);
            if (Exists(entry.Backup) && Sys::Unlink(entry.Backup.constData()) != 0) return Failed(reason, entry.Backup);
        } else if (!Exists(entry.Temp) && entry.Real == Encoded(folder + entry.Name) && Exists(entry.Real)) {
            // A file the save created, already in place.
            if (Sys::Unlink(entry.Real.constData()) != 0) return Failed(reason, entry.Real);
        }
        if (Exists(entry.Temp) && Sys::Unlink(entry.Temp.constData()) != 0) return Failed(reason, entry.Temp);
    }
    return true;
}

TRecovery RecoverInterruptedSave(const QString& folder) {
    TRecovery recovery;
    // Nothing is ever saved to a disc image, and nothing there could be finished or undone.
    if (IsDiscImageFolder(folder)) return recovery;
    const QString journal = folder + QString::fromLatin1(kSaveJournalName);
    if (!Exists(Encoded(journal))) {
        ClearStaleFiles(folder);
        return recovery;
    }
    QString reason;
    const auto record = ReadJournal(folder, reason);
    if (!record) {
        recovery.Whole = false;
        recovery.Message = QStringLiteral(
                               "The record of an interrupted save, %1, cannot be used (%2): it was left as it is, "
                               "and the catalogue may hold parts of two saves.")
                               .arg(journal, reason);
        return recovery;
    }
    const auto& [state, entries] = *record;
    const bool done = (state == TSaveState::Forward ? RollForward(entries, reason) : RollBack(entries, folder, reason)) &&
                      SyncFolders(folder, entries, reason) && RemoveSaveJournal(folder, reason);
    if (!done) {
        recovery.Whole = false;
        recovery.Message = QStringLiteral(
                               "A save of this catalogue was stopped part-way and could not be finished here (%1): "
                               "the catalogue may hold parts of two saves. Open it where its folder can be "
                               "written to, and the save will be finished.")
                               .arg(reason);
        return recovery;
    }
    if (state == TSaveState::Forward) {
        for (const TSaveEntry& entry : entries)
            if (!entry.Backup.isEmpty()) Sys::Unlink(entry.Backup.constData());
    }
    ClearStaleFiles(folder);
    recovery.Message = state == TSaveState::Forward
                           ? QStringLiteral(
                                 "A save of this catalogue was stopped part-way. It has now been finished: "
                                 "the catalogue is the one that save wrote.")
                           : QStringLiteral(
                                 "A save of this catalogue was stopped part-way. It has now been undone: "
                                 "the catalogue is the one from before that save.");
    return recovery;
}
