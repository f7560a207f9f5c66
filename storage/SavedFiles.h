#pragma once
// The files Save writes in a release folder: which they are, how they stood when the catalogue
// was loaded, and whether one is a link that leads out of the folder, which Save never writes
// through.

#include "model/Catalogue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The names Save writes for a catalogue of that many groups, in the order it writes them.
QStringList SavedFileNames(int groups);

// How the file stands now (following links): no file, or its identity, size and time.
TFileStamp StampOf(const QString& path);
// Every catalogue file of the folder Save may write, as it stands now: the fixed ones and each
// group's ("0.tbl", "0.img"...) found in the folder.
TFileStamps StampCatalogueFiles(const QString& folder);
// The names among `names` whose file is now a regular file other than the one stamped (or than
// none, where none was): another program has written it since. A file gone since is no one's
// work to keep; one of another kind is left for the write to refuse.
QStringList ChangedSinceStamped(const QString& folder, const TFileStamps& stamps, const QStringList& names);

// Where the path leads when it is a symbolic link to somewhere outside the folder (following
// every link on the way); nothing for a plain file, a link inside the folder or a path that
// leads nowhere.
std::optional<QByteArray> LinkOutOfFolder(const QString& folder, const QString& path);
// Why such a link is never written, naming both ends.
QString LinkOutOfFolderMessage(const QString& path, const QByteArray& target);
// The load failure of the named catalogue file when it is such a link: it is read, but counts
// as not loaded whole, since Save cannot write it back.
std::optional<TLoadFailure> LinkOutOfFolderFailure(const QString& folder, const QString& name);

// The folder as the system resolves it (no link on the way), ending in the separator.
QByteArray ResolvedFolder(const QString& folder);
