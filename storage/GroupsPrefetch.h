#pragma once
// The groups loaded while the window builds its controls, shared between the window's thread and
// one other. The other thread (the index's, once the index is in) takes groups one at a time; the
// window, when it comes for the groups, takes those left, so that neither waits while a group is
// still unread. What the load met reaches the catalogue in the order of the groups, as a load on
// one thread would note it.

#include "model/Catalogue.h"
#include "storage/CatalogueFileReaders.h"

#include <QString>
#include <functional>
#include <memory>

class TGroupsPrefetch {
public:
    TGroupsPrefetch() = default;
    // A prefetch of the folder's groups; nothing is read until a share runs or the groups are taken.
    explicit TGroupsPrefetch(const QString& folder);

    // A share of the load, for another thread: it loads the groups no one has taken, until none
    // are left. Run after the groups were taken, it does nothing.
    std::function<void()> Share() const;

    // Loads the groups of `folder` into `catalogue` as LoadCatalogueGroups does: with the prefetch
    // when one was made for this folder and the catalogue has no groups yet (taking the groups
    // left, then waiting for those another thread is loading), otherwise directly. The failures
    // are noted in the catalogue either way. A prefetch is taken once.
    void LoadInto(const QString& folder, TCatalogue& catalogue, size_t stripBesideFrom = kStripBesideTableBytes);

private:
    struct TShared;
    std::shared_ptr<TShared> shared_;
};
