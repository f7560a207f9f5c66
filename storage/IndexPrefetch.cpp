#include "storage/IndexPrefetch.h"

#include "storage/CatalogueLoader.h"

TIndexPrefetch TIndexPrefetch::Start(const QString& folder) {
    TIndexPrefetch prefetch;
    prefetch.pending_ = std::async(std::launch::async, [folder] {
        Loaded loaded;
        try {
            LoadIndexTable(folder, loaded.table, kIndexSplitBesideOtherWorkBytes);
        } catch (...) {
            loaded.error = std::current_exception();
        }
        return loaded;
    });
    return prefetch;
}

void TIndexPrefetch::LoadInto(const QString& folder, TIndexTable& index, size_t splitFrom) {
    const bool empty = index.Columns.empty() && index.Rows.empty() && index.Discs.Values().empty() &&
                       index.Categories.Values().empty();
    if (!pending_.valid() || !empty) {
        pending_ = {};  // waits for a prefetch no longer wanted: the index is read in place
        LoadIndexTable(folder, index, splitFrom);
        return;
    }
    Loaded loaded = pending_.get();
    index = std::move(loaded.table);
    if (loaded.error) std::rethrow_exception(loaded.error);
}
