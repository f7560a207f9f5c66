#include "storage/SaveRecovery.h"

#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"
#include "storage/Disc.h"
#include "storage/Finding.h"
#include "storage/SaveJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

bool Exists(const QString& path) {
    struct stat status {};
    return ::lstat(Encoded(path).constData(), &status) == 0;
}

QStringList LeftoverNames(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeIf([](const QString& name) { return !IsSaveLeftoverName(name); });
    return names;
}

// Whether the start has anything to finish, undo or clear: only then is the folder locked (and
// its lock file made), so that merely browsing a disc writes nothing to it.
bool HasLeftovers(const QString& folder) {
    return Exists(folder + QString::fromLatin1(kSaveJournalName)) || !LeftoverNames(folder).isEmpty();
}

// Temporaries and backups of this program's saves in the folder, which no record refers to once
// any interrupted save is dealt with, and no other copy is writing while this one holds the lock.
// Those of other users are left alone: they are not ours to remove, and with unique names they
// cannot stand in the way of a save.
void ClearStaleFiles(const QString& folder) {
    for (const QString& name : LeftoverNames(folder)) {
        const QByteArray path = Encoded(folder + name);
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0 || status.st_uid != ::geteuid()) continue;
        if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) continue;
        // A leftover that cannot be removed is only clutter: unique names keep it out of the way.
        Sys::Unlink(path.constData());
    }
}

QString CannotFinish(const QString& reason) {
    return QStringLiteral(
               "A save of this catalogue was stopped part-way and cannot be finished here (%1): the catalogue shown "
               "may "
               "be part of that save and part of the one before. Open it where its folder can be written to, and the "
               "save will be finished.")
        .arg(reason);
}

}  // namespace

TRecovery RecoverInterruptedSave(const QString& folder, std::chrono::milliseconds wait) {
    TRecovery recovery;
    // Nothing is ever saved to a disc image, and nothing there could be finished or undone.
    if (IsDiscImageFolder(folder) || !HasLeftovers(folder)) return recovery;
    const QString journal = folder + QString::fromLatin1(kSaveJournalName);
    recovery.File = journal;
    TFolderLock lock = TFolderLock::Take(folder, true, wait);
    if (lock.State() == TFolderLock::TState::Busy) {
        // Its record and temporaries are live: finishing or clearing them would break its save.
        // What this copy reads meanwhile may be part old, part new; any file that save replaces
        // after the files are stamped is one Save here refuses to write over.
        recovery.File = lock.Path();
        recovery.Message = QStringLiteral(
            "Another copy of the program is saving this catalogue, for longer than this one waited: nothing of that "
            "save was finished, undone or cleared here, and what is shown may be part of the catalogue from before "
            "that save and part of it from after. Open the catalogue again once the other copy is done; Save here "
            "refuses to write over the files that copy changes.");
        return recovery;
    }
    if (!Exists(journal)) {
        if (lock.Held()) ClearStaleFiles(folder);
        return recovery;
    }
    QString reason;
    const auto record = ReadSaveJournal(folder, reason);
    if (!record) {
        recovery.Whole = false;
        recovery.Message = QStringLiteral(
                               "The record of an interrupted save, %1, cannot be used (%2): it was left as it is, "
                               "and the catalogue may hold parts of two saves.")
                               .arg(journal, reason);
        return recovery;
    }
    const auto& [state, entries] = *record;
    if (!lock.Held()) {
        // Read-only media, say: nothing can be finished, and only a save still pending matters.
        if (SaveStillPending(state, entries, folder)) {
            recovery.Whole = false;
            const int error = lock.Error();
            const bool readOnly = error == EROFS || error == EACCES || error == EPERM;
            recovery.Message =
                CannotFinish(readOnly ? QStringLiteral("its folder cannot be written: %1").arg(SystemMessage(error))
                                      : lock.Reason());
        }
        return recovery;
    }
    const bool done =
        (state == TSaveState::Forward ? RollForward(entries, reason) : RollBack(entries, folder, reason)) &&
        SyncFolders(folder, entries, reason) && RemoveSaveJournal(folder, reason);
    if (!done) {
        // A record whose files are all in place already (a disc burnt with it, read-only now)
        // costs the catalogue nothing: it is wholly one save.
        if (SaveStillPending(state, entries, folder)) {
            recovery.Whole = false;
            recovery.Message = CannotFinish(reason);
        }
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

void CheckSaveLeftovers(const QString& folder, TFindings& found) {
    using TSeverity = TFinding::TSeverity;
    if (IsDiscImageFolder(folder)) return;
    const QString lockName = QString::fromLatin1(kFolderLockName);
    struct stat lockStatus {};
    if (::lstat(Encoded(folder + lockName).constData(), &lockStatus) == 0 && !S_ISREG(lockStatus.st_mode))
        found.Add(lockName, 0, {}, TSeverity::Error,
                  QStringLiteral("it is not this program's lock file (a symbolic link or something else): while it is "
                                 "here, Save is refused and a start finishes no interrupted save"));
    else if (TFolderLock::HeldElsewhere(folder))
        found.Add(lockName, 0, {}, TSeverity::Warning,
                  QStringLiteral("another copy of the program is saving this catalogue now: what was checked may be "
                                 "part old, part new; check again once that save is done"));

    const QString journalName = QString::fromLatin1(kSaveJournalName);
    QSet<QString> ofTheRecord;
    if (Exists(folder + journalName)) {
        QString reason;
        const auto record = ReadSaveJournal(folder, reason);
        if (!record) {
            found.Add(journalName, 0, {}, TSeverity::Error,
                      QStringLiteral("the record of an interrupted save cannot be used (%1): the next start leaves it "
                                     "as it is, and Save is refused while it is here")
                          .arg(reason));
        } else {
            const auto& [state, entries] = *record;
            int waiting = 0;
            for (const TSaveEntry& entry : entries) {
                for (const QByteArray& path : {entry.Temp, entry.Backup})
                    if (!path.isEmpty()) ofTheRecord.insert(QFileInfo(QFile::decodeName(path)).fileName());
                struct stat status {};
                waiting += ::lstat(entry.Temp.constData(), &status) == 0;
            }
            const int writeError = ::access(Encoded(folder).constData(), W_OK) == 0 ? 0 : errno;
            const QString here = writeError == 0 ? QString()
                                                 : QStringLiteral(
                                                       " This folder cannot be written here (%1): the save "
                                                       "is finished only where it can be.")
                                                       .arg(SystemMessage(writeError));
            if (!SaveStillPending(state, entries, folder))
                found.Add(
                    journalName, 0, {}, TSeverity::Warning,
                    QStringLiteral("the record of a save that was %1 is still here; the next start in this folder "
                                   "removes it.%2")
                        .arg(state == TSaveState::Forward ? QStringLiteral("finished") : QStringLiteral("undone"),
                             here));
            else if (state == TSaveState::Forward)
                found.Add(journalName, 0, {}, TSeverity::Error,
                          QStringLiteral("a save was stopped part-way: %1 of its %2 files are not yet in place, so the "
                                         "catalogue is part old, part new. The next start in this folder finishes it, "
                                         "and the catalogue becomes the one that save wrote.%3")
                              .arg(waiting)
                              .arg(entries.size())
                              .arg(here));
            else
                found.Add(journalName, 0, {}, TSeverity::Error,
                          QStringLiteral("a save was stopped part-way while it was being undone, so the catalogue is "
                                         "part old, part new. The next start in this folder puts back the catalogue "
                                         "from before that save.%1")
                              .arg(here));
        }
    }

    int named = 0;
    QString firstUnnamed;
    for (const QString& name : LeftoverNames(folder)) {
        if (ofTheRecord.contains(name)) continue;
        if (named == TFindings::kRepeatsNamed) firstUnnamed = name;
        struct stat status {};
        const bool ours = ::lstat(Encoded(folder + name).constData(), &status) == 0 && status.st_uid == ::geteuid();
        if (++named <= TFindings::kRepeatsNamed)
            found.Add(name, 0, {}, TSeverity::Warning,
                      ours ? QStringLiteral("left by a save that was stopped part-way; the next start in this folder "
                                            "removes it")
                           : QStringLiteral("left by a save of another user that was stopped part-way; the next start "
                                            "of that user in this folder removes it"));
    }
    if (named > TFindings::kRepeatsNamed)
        found.Add(firstUnnamed, 0, {}, TSeverity::Warning,
                  QStringLiteral("this and %1 more files are left by saves that were stopped part-way")
                      .arg(named - TFindings::kRepeatsNamed - 1));
}
