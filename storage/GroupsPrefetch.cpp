#include "storage/GroupsPrefetch.h"

#include "storage/ReleaseFolderLoad.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <vector>

struct TGroupsPrefetch::TShared {
    explicit TShared(const QString& folder) : Folder(folder) {}

    // Takes part in the load until no group is left to take. `stripBesideFrom` is the taker's:
    // the thread of the index keeps its strips to itself.
    void Work(size_t stripBesideFrom);
    // Waits until every group taken has loaded; then the groups are the window's.
    void WaitAndHandOver(TCatalogue& catalogue);

    const QString Folder;
    std::mutex Lock;
    std::condition_variable Changed;
    enum class TList { Unread, Reading, Read } List = TList::Unread;
    TCatalogue Read;                                    // the groups, and the list's failure
    std::vector<std::optional<TLoadFailure>> Failures;  // each group's, noted in order at the end
    int Next = 0;                                       // the first group no one has taken
    int Loaded = 0;
    bool HandedOver = false;
    std::exception_ptr Error;  // what escaped a group's own recording, raised to the window
};

void TGroupsPrefetch::TShared::Work(size_t stripBesideFrom) {
    std::unique_lock guard(Lock);
    if (HandedOver) return;
    if (List == TList::Unread) {
        List = TList::Reading;
        guard.unlock();
        bool read = false;
        std::exception_ptr error;
        try {
            read = LoadCatalogueGroupList(Folder, Read);
        } catch (...) {
            error = std::current_exception();
        }
        guard.lock();
        Error = error;
        Failures.resize(static_cast<size_t>(Read.Groups.Count()));
        // The groups a failed list gave keep their names, but none of them loads further.
        if (!read) Next = Loaded = Read.Groups.Count();
        List = TList::Read;
        Changed.notify_all();
    } else {
        Changed.wait(guard, [this] { return List == TList::Read; });
    }
    while (!HandedOver && Next < Read.Groups.Count()) {
        const int index = Next++;
        TGroup& group = *Read.Groups.Items(index);
        guard.unlock();
        std::optional<TLoadFailure> failure;
        std::exception_ptr error;
        try {
            failure = LoadCatalogueGroup(Folder, group, index, stripBesideFrom);
        } catch (...) {
            error = std::current_exception();
        }
        guard.lock();
        Failures[static_cast<size_t>(index)] = std::move(failure);
        if (error && !Error) Error = error;
        ++Loaded;
        Changed.notify_all();
    }
}

void TGroupsPrefetch::TShared::WaitAndHandOver(TCatalogue& catalogue) {
    std::unique_lock guard(Lock);
    Changed.wait(guard, [this] { return List == TList::Read && Loaded == Read.Groups.Count(); });
    HandedOver = true;
    if (Error) std::rethrow_exception(Error);
    for (const TLoadFailure& failure : Read.LoadFailures()) catalogue.NoteLoadFailure(failure);
    for (std::optional<TLoadFailure>& failure : Failures)
        if (failure) catalogue.NoteLoadFailure(std::move(*failure));
    catalogue.Groups = std::move(Read.Groups);
}

TGroupsPrefetch::TGroupsPrefetch(const QString& folder) : shared_(std::make_shared<TShared>(folder)) {}

std::function<void()> TGroupsPrefetch::Share() const {
    return [shared = shared_] {
        if (shared) shared->Work(kBesideOtherWork.StripBesideFrom);
    };
}

void TGroupsPrefetch::LoadInto(const QString& folder, TCatalogue& catalogue, size_t stripBesideFrom) {
    const std::shared_ptr<TShared> shared = std::move(shared_);
    if (!shared || folder != shared->Folder || catalogue.Groups.Count() > 0) {
        if (shared) {
            // Another thread may still be loading a group of it: it is left to finish unseen.
            std::lock_guard guard(shared->Lock);
            shared->HandedOver = true;
        }
        LoadCatalogueGroups(folder, catalogue, stripBesideFrom);
        return;
    }
    shared->Work(stripBesideFrom);
    shared->WaitAndHandOver(catalogue);
}
