#pragma once
// One save of the catalogue, all or nothing, and durable. Every file is written to a new
// temporary beside the file it replaces and synced to the disk; then a commit record naming
// every replacement is written and synced, and only then are the temporaries renamed over the
// old files. A save that fails before the record leaves every old file as it was; a rename that
// fails puts back the files already replaced; a save stopped by a crash or a power cut is
// finished or undone from its record when the folder is next opened (RecoverInterruptedSave).
//
// Each replaced file keeps its permission bits, and a catalogue file that is a symbolic link
// stays one: the file it points to is replaced, as long as it lies in the folder. A link that
// leads out of the folder is never written through.
//
// The folder's lock is held from the first file written until the save is done or undone, so
// that no other copy of the program saves, or clears temporaries, in the folder meanwhile.

#include "storage/FolderLock.h"
#include "storage/SaveJournal.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/stat.h>
#include <vector>

class TSaveTransaction {
public:
    // The folder ends in the separator.
    explicit TSaveTransaction(QString folder);
    ~TSaveTransaction();
    TSaveTransaction(const TSaveTransaction&) = delete;
    TSaveTransaction& operator=(const TSaveTransaction&) = delete;

    // Takes the folder's lock unless it is held, waiting a little for another copy's save.
    // Raises "Cannot create file %s" naming `firstFile` where the folder cannot be written, and
    // says so where another copy is saving or the lock cannot be taken.
    void Lock(const QString& firstFile);

    // Writes the named file's new contents to its temporary and syncs them. Raises "Cannot
    // create file %s" naming the catalogue file when the temporary cannot be made, and the write
    // error naming it when a write or the sync fails. Answers the status of the file written.
    struct stat WriteFile(const QString& name, const QByteArray& bytes);
    // Where the named file lies once the save is committed.
    QByteArray CommittedPath(const QString& name) const;
    // A step to take once the new files are in place, while the folder is still locked.
    void AfterCommit(std::function<void()> step);

    // Replaces the old files with the new ones, then lets the folder go. Raises "Cannot create file %s" naming the file
    // whose replacement failed, with every old file back in its place.
    void Commit();

    // The path a file of that name is written to: the file the loader read, whatever its case.
    QString TargetPath(const QString& name) const;

private:
    void RemoveTemporaries();

    QString folder_;
    std::vector<TSaveEntry> entries_;
    std::vector<std::function<void()>> afterCommit_;
    bool committed_ = false;
    TFolderLock lock_;
};

// The write error of a file, naming it.
QString WriteErrorMessage(const QString& path);
