#pragma once
// The library's commands that need no window.

#include <QString>

// --list-discs [--json] LIBRARY: one line per disc (number, caption, path in the library), or a
// JSON array of objects with number, caption, path and source. 0, or kCouldNotCheckExitCode when
// the library cannot be read.
int ListLibraryDiscs(const QString& library, bool json);

// --check [--json] --library LIBRARY: every disc's findings and the library's own, as --check
// prints them for one disc, with the same exit statuses.
int CheckLibraryCommand(const QString& library, bool json);
