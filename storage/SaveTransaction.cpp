#include "storage/SaveTransaction.h"

#include "platform/Exceptions.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"
#include "storage/CatalogueFiles.h"
#include "storage/SavedFiles.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace {

// Tries a few unique names: another file of the same name is someone else's, never ours to open.
int CreateExclusive(const QByteArray& real, const char* suffix, QByteArray& path) {
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        path = SiblingName(real, suffix);
        fd = Sys::Open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    return fd;
}

// A second name for the old contents, so that a replacement can be undone: a hard link, or a
// copy where the file system or its owner allows no link.
bool KeepOldContents(const QByteArray& real, QByteArray& backup) {
    backup = SiblingName(real, "old");
    if (Sys::Link(real.constData(), backup.constData()) == 0) return true;
    const TReadableFile old = OpenReadableFile(QFile::decodeName(real), std::numeric_limits<qint64>::max());
    if (old.Fd < 0) return false;
    const int fd = CreateExclusive(real, "old", backup);
    bool copied = fd >= 0;
    std::vector<char> buffer(1 << 20);
    while (copied) {
        const ssize_t got = Sys::Read(old.Fd, buffer.data(), buffer.size());
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        copied = Sys::WriteAll(fd, buffer.data(), size_t(got));
    }
    copied = copied && Sys::Fsync(fd) == 0;
    if (fd >= 0 && Sys::Close(fd) != 0) copied = false;
    Sys::Close(old.Fd);
    if (!copied && fd >= 0) Sys::Unlink(backup.constData());
    return copied;
}

}  // namespace

QString WriteErrorMessage(const QString& path) { return QStringLiteral("Stream write error: %1").arg(path); }

TSaveTransaction::TSaveTransaction(QString folder) : folder_(std::move(folder)) {}

TSaveTransaction::~TSaveTransaction() {
    if (!committed_) RemoveTemporaries();
}

void TSaveTransaction::RemoveTemporaries() {
    for (const TSaveEntry& entry : entries_) {
        Sys::Unlink(entry.Temp.constData());
        if (!entry.Backup.isEmpty()) Sys::Unlink(entry.Backup.constData());
    }
}

QString TSaveTransaction::TargetPath(const QString& name) const { return CatalogueFile(folder_, name); }

void TSaveTransaction::Lock(const QString& firstFile) {
    if (lock_.Held()) return;
    lock_ = TFolderLock::Take(folder_, true);
    switch (lock_.State()) {
        case TFolderLock::TState::Held: return;
        case TFolderLock::TState::Busy:
            throw Exception(
                QStringLiteral("The catalogue was not saved: another copy of the program is saving this catalogue, "
                               "for longer than this one waited. Try again once it is done."));
        default:
            // A folder that takes no new file takes no temporary either.
            if (lock_.Error() == EACCES || lock_.Error() == EROFS || lock_.Error() == EPERM || lock_.Error() == ENOENT)
                throw EFCreateError(firstFile);
            throw Exception(
                QStringLiteral("The catalogue was not saved: the folder cannot be locked against another copy of "
                               "the program saving it at the same time (%1).")
                    .arg(lock_.Reason()));
    }
}

struct stat TSaveTransaction::WriteFile(const QString& name, const QByteArray& bytes) {
    const QString target = TargetPath(name);
    Lock(target);
    if (const std::optional<QByteArray> outside = LinkOutOfFolder(folder_, target))
        throw Exception(QStringLiteral("The catalogue was not saved: ") + LinkOutOfFolderMessage(target, *outside));
    QString reason;
    const std::optional<QByteArray> real = ReplacedFile(folder_, target, reason);
    if (!real) throw EFCreateError(target);
    TSaveEntry entry;
    entry.Name = target.mid(folder_.size());
    entry.Real = *real;
    const int fd = CreateExclusive(entry.Real, "saving", entry.Temp);
    if (fd < 0) throw EFCreateError(target);
    entries_.push_back(entry);
    struct stat old {};
    struct stat status {};
    // The new file is readable by whom the old one was.
    const bool created = ::stat(entry.Real.constData(), &old) != 0 || Sys::Fchmod(fd, old.st_mode & 07777) == 0;
    const bool written = created && Sys::WriteAll(fd, bytes.constData(), size_t(bytes.size())) && Sys::Fsync(fd) == 0 &&
                         ::fstat(fd, &status) == 0;
    const bool closed = Sys::Close(fd) == 0;
    if (!created) throw EFCreateError(target);
    if (!written || !closed) throw EWriteError(WriteErrorMessage(target));
    return status;
}

QByteArray TSaveTransaction::CommittedPath(const QString& name) const {
    const QString entryName = TargetPath(name).mid(folder_.size());
    for (const TSaveEntry& entry : entries_)
        if (entry.Name == entryName) return entry.Real;
    return {};
}

void TSaveTransaction::AfterCommit(std::function<void()> step) { afterCommit_.push_back(std::move(step)); }

void TSaveTransaction::Commit() {
    const QString journalPath = folder_ + QString::fromLatin1(kSaveJournalName);
    Lock(journalPath);
    if (QFile::exists(journalPath))
        throw Exception(QStringLiteral("The catalogue was not saved: another save of this folder was stopped part-way "
                                       "(%1). Open the catalogue again to finish that save first.")
                            .arg(journalPath));
    // The old contents keep a second name until the save is done.
    for (TSaveEntry& entry : entries_) {
        struct stat old {};
        if (::stat(entry.Real.constData(), &old) != 0) continue;
        if (!KeepOldContents(entry.Real, entry.Backup)) {
            entry.Backup.clear();
            throw EFCreateError(folder_ + entry.Name);
        }
    }
    QString reason;
    if (!SyncFolders(folder_, entries_, reason)) throw EFCreateError(folder_ + QString::fromLatin1(kSaveJournalName));
    // From here on the save happens: a crash is finished from the record at the next start.
    WriteSaveJournal(folder_, TSaveState::Forward, entries_);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const TSaveEntry& entry = entries_[i];
        if (Sys::Rename(entry.Temp.constData(), entry.Real.constData()) == 0) continue;
        // Undo what was replaced; the record says so first, should this be stopped too.
        bool undone = false;
        try {
            WriteSaveJournal(folder_, TSaveState::Undo, entries_);
            undone = RollBack(entries_, folder_, reason) && SyncFolders(folder_, entries_, reason) &&
                     RemoveSaveJournal(folder_, reason);
        } catch (const EFCreateError&) {
        }
        committed_ = !undone;  // what could not be undone stays for the record to finish
        if (!undone)
            throw Exception(
                QStringLiteral("The catalogue was not saved: replacing %1 failed, and putting back the files "
                               "replaced before it failed too. Open the catalogue again to finish putting "
                               "them back.")
                    .arg(folder_ + entry.Name));
        throw EFCreateError(folder_ + entry.Name);
    }
    committed_ = true;
    if (!SyncFolders(folder_, entries_, reason) || !RemoveSaveJournal(folder_, reason))
        throw EWriteError(QStringLiteral("The catalogue was saved, but the disk did not confirm it (%1).").arg(reason));
    // The old contents are no longer needed; one left behind is cleared at the next start.
    for (const TSaveEntry& entry : entries_)
        if (!entry.Backup.isEmpty()) Sys::Unlink(entry.Backup.constData());
    for (const auto& step : afterCommit_) step();
    // Done: the folder is another copy's to save again.
    lock_.Release();
}
