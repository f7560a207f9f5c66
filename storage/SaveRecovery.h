#pragma once
// What the start in a release folder does about a save that was stopped part-way: finishes or
// undoes it from its commit record and clears the temporaries of earlier saves, all under the
// folder's lock, so that a copy of the program saving at the time is never interfered with.
// And what the author's check says about such leftovers.

#include "storage/FolderLock.h"

#include <QString>
#include <chrono>

class TFindings;

struct TRecovery {
    QString Message;    // what was found and done, for the user; empty when there was nothing
    bool Whole = true;  // false when the folder may hold a mix of two saves
    QString File;       // the file a failure is noted against: the record, or the lock
};

// Finishes or undoes a save that was stopped part-way, from its record, and clears temporaries
// of this program's saves that nothing refers to. Run before anything of the folder is read.
// Where another copy holds the folder for `wait` and longer, nothing is touched and that is said;
// where the folder cannot be written, nothing is, and only a save still pending is reported.
TRecovery RecoverInterruptedSave(const QString& folder, std::chrono::milliseconds wait = TFolderLock::kWait);

// The author's check: a record of an interrupted save, temporaries left behind and a save under
// way, each with what the next start in the folder will do about it.
void CheckSaveLeftovers(const QString& folder, TFindings& found);
