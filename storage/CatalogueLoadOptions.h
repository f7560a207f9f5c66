#pragma once
// How a catalogue's load shares the machine: the sizes from which it reads a file on more than
// one core. Tools, tests and the benchmarks tune the load here, and nowhere else.

#include "storage/CatalogueFileReaders.h"
#include "storage/IndexText.h"

#include <cstddef>

struct TCatalogueLoadOptions {
    // An index of this many bytes or more is read on both cores.
    size_t IndexSplitFrom = kIndexSplitBytes;
    // A group table of this many bytes or more has its strip's entries found on the second core
    // while the table is taken apart.
    size_t StripBesideFrom = kStripBesideTableBytes;
    // Read on a window's load thread, with the window's own work beside it: only a very large
    // index is split, and no strip is read beside its table.
    size_t IndexSplitBesideOtherWorkFrom = kIndexSplitBesideOtherWorkBytes;
};
