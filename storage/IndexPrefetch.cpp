/*
 * Reads the index on a second thread and later moves it into the caller's table. A promise carries
 * the table and any exception across, apart from the thread's own future, so the table can be
 * taken while `after` still runs.
 */
#include "storage/IndexPrefetch.h"

#include "storage/CatalogueFileReaders.h"

#include <memory>

TIndexPrefetch TIndexPrefetch::Start(const QString& folder, std::function<void()> after) {
    TIndexPrefetch prefetch;
    auto promise = std::make_shared<std::promise<Loaded>>();
    prefetch.pending_ = promise->get_future();
    prefetch.thread_ = std::async(std::launch::async, [folder, promise, after = std::move(after)] {
        Loaded loaded;
        try {
            LoadIndexTable(folder, loaded.table, kIndexSplitBesideOtherWorkBytes);
        } catch (...) {
            loaded.error = std::current_exception();
        }
        promise->set_value(std::move(loaded));
        if (after) after();
    });
    return prefetch;
}

void TIndexPrefetch::LoadInto(const QString& folder, TIndexTable& index, size_t splitFrom) {
    const bool empty =
        index.Columns.empty() && index.Rows.empty() && index.Discs.Count() == 0 && index.Categories.Count() == 0;
    if (!pending_.valid() || !empty) {
        pending_ = {};
        thread_ = {};  // waits for a prefetch no longer wanted: the index is read in place
        LoadIndexTable(folder, index, splitFrom);
        return;
    }
    // Leaves pending_ invalid, so a second call reads the index directly.
    Loaded loaded = pending_.get();
    // Moved before the error is raised: the caller keeps whatever was loaded up to the failure.
    index = std::move(loaded.table);
    if (loaded.error) std::rethrow_exception(loaded.error);
}
