#pragma once
// The commit record of a save. A save writes every new file beside the one it replaces, then
// this record naming each replacement, and only then renames; the record is removed once every
// rename is done. A save that was stopped part-way (killed, a power cut) is finished or undone
// from its record the next time the folder is opened (storage/SaveRecovery.h), so the folder
// always reads as wholly the old catalogue or wholly the new one. The record names its files
// relative to the folder, so that a folder moved after an interrupted save still recovers.

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// One file a save replaces or creates. In memory the paths are the folder's path and the file's
// place in it, in the system's encoding; the record holds only the place in the folder.
struct TSaveEntry {
    QString Name;       // the catalogue file's name in the folder, as the loader found it
    QByteArray Real;    // the file replaced: the folder's own, or the one its link points to
    QByteArray Temp;    // the new contents, beside Real
    QByteArray Backup;  // a second name of the old contents, beside Real; empty for a new file
};

enum class TSaveState { Forward, Undo };

// The record's name in the folder.
extern const char* const kSaveJournalName;

// Writes the record durably under its name in the folder (through a temporary and a rename),
// replacing one that is there. Raises EFCreateError naming the record when it cannot.
void WriteSaveJournal(const QString& folder, TSaveState state, const std::vector<TSaveEntry>& entries);

// Reads the record; nothing, with the reason, when it is not one this program wrote for this
// folder as it stands: a record must never move a file that is not the catalogue's own.
std::optional<std::pair<TSaveState, std::vector<TSaveEntry>>> ReadSaveJournal(const QString& folder, QString& reason);

// Brings every entry to its new contents: renames each temporary that is still there. False,
// with the reason, when a step fails; a temporary that is not a regular file (a link planted in
// its place) is never moved.
bool RollForward(const std::vector<TSaveEntry>& entries, QString& reason);
// Puts every entry back to its old contents and removes the new ones, moving only regular files.
bool RollBack(const std::vector<TSaveEntry>& entries, const QString& folder, QString& reason);
// Whether the folder still holds the catalogue part old, part new: going forward, a new file not
// yet in place; going back, an old file not yet back or a created file still there.
bool SaveStillPending(TSaveState state, const std::vector<TSaveEntry>& entries, const QString& folder);

// Makes the folders' entries durable: the folders of every entry and the folder itself.
bool SyncFolders(const QString& folder, const std::vector<TSaveEntry>& entries, QString& reason);

// Removes the record, durably.
bool RemoveSaveJournal(const QString& folder, QString& reason);

// The file a save of the path in the folder replaces: the path itself (also when there is no
// file yet), or, for a symbolic link, the file it points to, so that the link stays. Nothing,
// with the reason, for a folder, a device, a link to nothing or a link that leads out of the
// folder.
std::optional<QByteArray> ReplacedFile(const QString& folder, const QString& path, QString& reason);

// A unique name for a new file beside `real`: ".NAME.XXXXXX.saving" or ".NAME.XXXXXX.old".
QByteArray SiblingName(const QByteArray& real, const char* suffix);

// Whether the name in the folder is one this program gives to its save's temporaries, the old
// contents' second names or the record's temporary.
bool IsSaveLeftoverName(const QString& name);
