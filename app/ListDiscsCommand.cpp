#include "app/CommandLine.h"
#include "app/LibraryCommands.h"

#include <cstdio>

// Replaced by the listing.
int ListLibraryDiscs(const QString&, bool) {
    std::fputs("discbrowser: --list-discs is not built yet\n", stderr);
    return kCouldNotCheckExitCode;
}
