#pragma once
// Opening a series library: its discs found and numbered, and the disc to show first chosen.

#include "storage/Library.h"

#include <QString>
#include <memory>

struct TLibraryOpening {
    std::shared_ptr<const TLibrary> Library;
    QString DiscPath;  // the disc to show: a folder or a disc image of the library
};

// Scans the library in the folder with the user's scan cache and chooses the disc `disc` names:
// a number, or a path (absolute, or from the library's folder); without it, the disc with the
// highest number. Raises Exception with one sentence when the folder cannot be read, holds no
// disc, or holds none that `disc` names.
TLibraryOpening OpenLibraryAt(const QString& folder, const QString& disc = {});
