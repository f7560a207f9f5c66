#pragma once
// The commit record of a save. A save writes every new file beside the one it replaces, then
// this record naming each replacement, and only then renames; the record is removed once every
// rename is done. A save that was stopped part-way (killed, a power cut) is finished or undone
// from its record the next time the folder is opened, so the folder always reads as wholly the
// old catalogue or wholly the new one.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// One file a save replaces or creates. Paths are absolute, in the system's encoding.
struct TSaveEntry {
    QString Name;       // the catalogue file's name in the folder, as the loader found it
    QByteArray Real;    // the file replaced: the folder's own, or the one its link points to
    QByteArray Temp;    // the new contents, beside Real
    QByteArray Backup;  // a second name of the old contents, beside Real; empty for a new file
};

enum class TSaveState { Forward,
                        Undo };

// The record's name in the folder.
extern const char* const kSaveJournalName;

// Writes the record durably under its name in the folder (through a temporary and a rename),
// replacing one that is there. Raises EFCreateError naming the record when it cannot.
void WriteSaveJournal(const QString& folder, TSaveState state, const std::vector<TSaveEntry>& entries);

// Brings every entry to its new contents: renames each temporary that is still there. False,
// with the system's reason, when a step fails.
bool RollForward(const std::vector<TSaveEntry>& entries, QString& reason);
// Puts every entry back to its old contents and removes the new ones.
bool RollBack(const std::vector<TSaveEntry>& entries, const QString& folder, QString& reason);

// Makes the folders' entries durable: the folders of every entry and the folder itself.
bool SyncFolders(const QString& folder, const std::vector<TSaveEntry>& entries, QString& reason);

// Removes the record, durably.
bool RemoveSaveJournal(const QString& folder, QString& reason);

// The file a save of the path replaces: the path itself (also when there is no file yet), or,
// for a symbolic link, the file it points to, so that the link stays. Nothing, with the reason,
// for a folder, a device or a link to nothing.
std::optional<QByteArray> ReplacedFile(const QString& path, QString& reason);

// A unique name for a new file beside `real`: ".NAME.XXXXXX.saving" or ".NAME.XXXXXX.old".
QByteArray SiblingName(const QByteArray& real, const char* suffix);

struct TRecovery {
    QString Message;    // what was found and done, for the user; empty when there was nothing
    bool Whole = true;  // false when the folder may hold a mix of two saves
};

// Finishes or undoes a save that was stopped part-way, from its record, and clears temporaries
// of this program's saves that nothing refers to. Run before anything of the folder is read.
TRecovery RecoverInterruptedSave(const QString& folder);
