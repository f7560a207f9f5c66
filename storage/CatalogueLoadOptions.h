#pragma once
// How a catalogue's load shares the machine: the sizes from which it reads a file on more than
// one core. The loaders take it whole; tools, tests and the benchmarks tune the load here, and
// nowhere else.

#include <cstddef>

// From this size on, the index's records are read on two cores, each half of the text on one.
constexpr size_t kIndexSplitBytes = size_t{8} << 20;
// An index read while other work keeps the other core busy (the window building itself, the
// check reading the index's bytes) leaves that work its core: one core reads 64 MB in about the
// time that work takes, so only a larger index takes both.
constexpr size_t kIndexSplitBesideOtherWorkBytes = size_t{64} << 20;
// A group table of this many bytes (some 40,000 programs) or more has its strip's entries read
// beside it while it is taken apart; below, the handing over costs more than it saves.
constexpr size_t kStripBesideTableBytes = size_t{8} << 20;

struct TCatalogueLoadOptions {
    // An index of this many bytes or more is read on two cores.
    size_t IndexSplitFrom = kIndexSplitBytes;
    // A group table of this many bytes or more has its strip's entries found beside it while the
    // table is taken apart.
    size_t StripBesideFrom = kStripBesideTableBytes;
    // Read on a window's load thread, with the window's own work beside it: only a very large
    // index is split, and no strip is read beside its table.
    size_t IndexSplitBesideOtherWorkFrom = kIndexSplitBesideOtherWorkBytes;

    // The options for a load that runs beside other work.
    TCatalogueLoadOptions BesideOtherWork() const {
        TCatalogueLoadOptions beside = *this;
        beside.IndexSplitFrom = IndexSplitBesideOtherWorkFrom;
        beside.StripBesideFrom = static_cast<size_t>(-1);
        return beside;
    }
};
