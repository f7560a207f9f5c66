#pragma once
// A path the catalogue names on the disc, as a file of this machine. Catalogues were written
// where paths use backslashes and file names ignore letter case; the disc's files keep the
// spelling they were copied with, which often differs in case from the catalogue's.

#include <QString>

struct TDiscPath {
    // The release folder followed by the resolved path, with slashes.
    QString Path;
    // Whether the path lies inside the release folder, also once every link on the way is
    // followed. A path that leads out of it must not be started or opened.
    bool Inside = false;
};

// Joins the release folder (which ends in its separator) and a catalogue path. Backslashes
// become slashes, "." and ".." are resolved by the text alone, and each part that is missing
// under its exact name is found without regard to letter case: the exact name wins when it
// exists, and of several spellings that differ only in case the first in sorted order is taken.
// A part found under no spelling is kept as written, and so is everything after it.
TDiscPath ResolveDiscPath(const QString& releaseFolder, const QString& cataloguePath);

// Whether the target is an address (a web or mail address, "www.something") rather than a file.
bool IsAddress(const QString& target);
