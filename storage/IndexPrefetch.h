#pragma once
// The index read on a thread of its own while the window loads the rest of the catalogue. The
// index is the largest file of a disc; its load overlaps the groups' instead of following it.
// What the load gives, and what it raises, reach the caller where it takes the index.

#include "model/IndexTable.h"
#include "storage/IndexText.h"

#include <QString>
#include <exception>
#include <functional>
#include <future>

class TIndexPrefetch {
public:
    TIndexPrefetch() = default;
    // Starts loading the folder's "index.tbl". Once the index is in, the same thread runs `after`,
    // which does not hold up the taking of the index.
    static TIndexPrefetch Start(const QString& folder, std::function<void()> after = {});

    // Loads the index into `index` as LoadIndexTable does: from the prefetch when one was started
    // and `index` is still empty, otherwise directly. Raises what the load raised, after the
    // records read so far are in place. A prefetch is taken once.
    // `splitFrom` is the size from which a load done here reads on both cores.
    void LoadInto(const QString& folder, TIndexTable& index, size_t splitFrom = kIndexSplitBytes);

private:
    struct Loaded {
        TIndexTable table;
        std::exception_ptr error;
    };
    std::future<Loaded> pending_;
    std::future<void> thread_;  // the thread, joined when the prefetch goes
};
