#include "app/CommandLine.h"
#include "app/LibraryCommands.h"

#include <cstdio>

// Replaced by the library's check.
int CheckLibraryCommand(const QString&, bool) {
    std::fputs("discbrowser: --check --library is not built yet\n", stderr);
    return kCouldNotCheckExitCode;
}
