/*
 * Reads a catalogue in two stages: the pieces the first window shows go straight into the
 * catalogue, then Plan cuts the rest into parts that a second thread can read meanwhile. Each part
 * collects its results in itself, and Take moves them into the catalogue on the thread that calls
 * TakeReady or a WaitFor method, so reading a part leaves the catalogue alone. A part someone
 * waits for is read on the spot if no one has begun it. LoadGroupList comes before LoadFirstGroup,
 * and both before Plan, which fixes the parts from what they left.
 */
#include "storage/CatalogueLoad.h"

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/CatalogueFiles.h"
#include "storage/ReleaseFolderLoad.h"
#include "storage/StripEntries.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

// One piece of reading and its results. Whoever moves State from Waiting to Reading, under the
// lock, has the result fields to itself until it sets Read; after that they belong to the taking
// thread.
struct TCatalogueLoad::TPart {
    enum class TKind { ProveGroup, Banners, Group, Index };
    enum class TState { Waiting, Reading, Read, Taken };

    TKind Kind;
    size_t Order = 0;     // its place among the parts
    int Group = -1;       // ProveGroup, Group
    size_t Programs = 0;  // ProveGroup: the programs whose entries were predicted
    int BannerCount = 0;  // Banners
    TState State = TState::Waiting;

    // What reading it gave, for the window to take.
    TGroup Loaded;
    TStripEntries::TTaken Entries;
    std::vector<std::unique_ptr<TBitmap>> Pictures;
    TIndexTable Index;
    std::optional<TLoadFailure> Failure;
    QString Raised;            // the banners' failure as it was raised
    std::exception_ptr Error;  // what escaped the part's own recording, raised where it is taken

    TPart(TKind kind, int group) : Kind(kind), Group(group) {}
};

struct TCatalogueLoad::TShared {
    TShared(QString folder, TCatalogueLoadOptions options) : Folder(std::move(folder)), Options(options) {}

    // Reads the part; on the load's thread, it leaves the window's thread its core.
    void Read(TPart& part, bool onLoadThread) const;
    // Reads the part here unless another thread is reading it or has; then waits for it.
    void ReadOrWait(TPart& part, std::unique_lock<std::mutex>& guard);
    // The load's thread: reads every part no one has begun, in order, until none is left.
    void Run(const std::function<void()>& ready);

    const QString Folder;
    const TCatalogueLoadOptions Options;
    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<std::unique_ptr<TPart>> Parts;  // in the order they are read
    std::vector<TPart*> ReadNotTaken;           // in the order they were read
    // Once set, Parts is not added to again, so the list itself can be walked without the lock as
    // long as State is left alone.
    bool Planned = false;
    bool Stopping = false;
    std::thread Thread;
};

void TCatalogueLoad::TShared::Read(TPart& part, bool onLoadThread) const {
    try {
        switch (part.Kind) {
            case TPart::TKind::ProveGroup:
                part.Entries = ReadGroupStrip(CatalogueFile(Folder, GroupStripName(part.Group)), part.Programs);
                break;
            case TPart::TKind::Group:
                part.Failure = LoadCatalogueGroup(Folder, part.Loaded, part.Group,
                                                  onLoadThread ? Options.BesideOtherWork() : Options);
                break;
            case TPart::TKind::Banners: try { ReadBannerPicturesAfterFirst(Folder, part.BannerCount, part.Pictures);
                } catch (const std::exception& e) {
                    part.Failure = LoadFailureOf(CatalogueFile(Folder, QStringLiteral("banners.img")), e, true);
                    // The box says what the reading raised, as when the banners fail at start-up.
                    const auto* own = dynamic_cast<const Exception*>(&e);
                    part.Raised = own ? own->Message() : QString::fromLocal8Bit(e.what());
                }
                break;
            case TPart::TKind::Index:
                part.Failure = LoadIndexInto(Folder, part.Index, onLoadThread ? Options.BesideOtherWork() : Options);
                break;
        }
    } catch (...) {
        // An exception leaving a thread's function would end the program, so it is kept here and
        // raised again by TakeReady.
        part.Error = std::current_exception();
    }
}

// The guard must hold Lock on entry and holds it again on return, but is released while the part
// is read. A part already Read or Taken passes straight through.
void TCatalogueLoad::TShared::ReadOrWait(TPart& part, std::unique_lock<std::mutex>& guard) {
    if (part.State == TPart::TState::Waiting) {
        part.State = TPart::TState::Reading;
        guard.unlock();
        Read(part, false);
        guard.lock();
        part.State = TPart::TState::Read;
        ReadNotTaken.push_back(&part);
        Changed.notify_all();
        return;
    }
    Changed.wait(guard, [&] { return part.State != TPart::TState::Reading; });
}

// Each round searches from the front again, since the window's thread may claim parts out of
// order: if it has begun part 3, this thread goes from 2 to 4.
void TCatalogueLoad::TShared::Run(const std::function<void()>& ready) {
    for (;;) {
        TPart* part = nullptr;
        {
            std::lock_guard guard(Lock);
            if (Stopping) return;
            for (const std::unique_ptr<TPart>& next : Parts)
                if (next->State == TPart::TState::Waiting) {
                    part = next.get();
                    break;
                }
            if (!part) return;
            part->State = TPart::TState::Reading;
        }
        Read(*part, true);
        {
            std::lock_guard guard(Lock);
            part->State = TPart::TState::Read;
            ReadNotTaken.push_back(part);
            Changed.notify_all();
        }
        // Called on this thread with the lock released, so it may ask HasGroup or Whole without
        // blocking itself.
        if (ready) ready();
    }
}

TCatalogueLoad::TCatalogueLoad(QString folder, TCatalogue& catalogue, TCatalogueLoadOptions options)
    : folder_(std::move(folder)),
      catalogue_(catalogue),
      options_(options),
      shared_(std::make_shared<TShared>(folder_, options)) {}

// Stopping is looked at between parts, so this waits for the part being read to finish, and ready
// may be called once more meanwhile: what it uses must still exist.
TCatalogueLoad::~TCatalogueLoad() {
    {
        std::lock_guard guard(shared_->Lock);
        shared_->Stopping = true;
    }
    if (shared_->Thread.joinable()) shared_->Thread.join();
}

void TCatalogueLoad::LoadBanners() {
    try {
        LoadCatalogueBannersForFirstWindow(folder_, catalogue_);
    } catch (...) {
        bannersFailed_ = true;
        throw;
    }
}

void TCatalogueLoad::LoadCaption() { LoadCatalogueCaption(folder_, catalogue_); }

void TCatalogueLoad::LoadGroupList() { groupListRead_ = LoadCatalogueGroupList(folder_, catalogue_); }

void TCatalogueLoad::LoadFirstGroup(int group) {
    TGroup* shown = catalogue_.Groups.Items(group);
    if (!groupListRead_ || !shown || firstGroup_ >= 0) return;
    // Set before the load, so that a group that fails here is still left out of the Group parts
    // and its categories are not read a second time.
    firstGroup_ = group;
    bool predicted = false;
    if (std::optional<TLoadFailure> failure = LoadCatalogueGroupForFirstWindow(folder_, *shown, group, predicted))
        catalogue_.NoteLoadFailure(std::move(*failure));
    // The proof walks as many entries as were predicted now; counting here also spares the load's
    // thread from reading the catalogue.
    if (predicted) firstGroupPrograms_ = GroupPrograms(*shown);
    firstGroupPredicted_ = predicted;
}

// The order of the parts is the order they are read in. With three groups, group 0 shown and
// predicted, and the banners read, it is the proof of group 0, the banners, group 1, group 2 and
// the index, as Order 0 to 4. Later calls change nothing.
void TCatalogueLoad::Plan() {
    std::lock_guard guard(shared_->Lock);
    if (shared_->Planned) return;
    shared_->Planned = true;
    std::vector<std::unique_ptr<TPart>>& parts = shared_->Parts;
    if (firstGroupPredicted_) {
        parts.push_back(std::make_unique<TPart>(TPart::TKind::ProveGroup, firstGroup_));
        parts.back()->Programs = firstGroupPrograms_;
    }
    if (!bannersFailed_) {
        parts.push_back(std::make_unique<TPart>(TPart::TKind::Banners, -1));
        parts.back()->BannerCount = catalogue_.Banners.Count();
    }
    if (groupListRead_)
        for (int group = 0; group < catalogue_.Groups.Count(); ++group)
            if (group != firstGroup_) parts.push_back(std::make_unique<TPart>(TPart::TKind::Group, group));
    parts.push_back(std::make_unique<TPart>(TPart::TKind::Index, -1));
    for (size_t i = 0; i < parts.size(); ++i) parts[i]->Order = i;
}

// The thread stays joinable after its work is done, so a second call starts none. It holds a bare
// pointer to the shared state, which the destructor keeps alive by joining first.
void TCatalogueLoad::Start(std::function<void()> ready) {
    Plan();
    if (shared_->Thread.joinable()) return;
    shared_->Thread = std::thread([shared = shared_.get(), ready = std::move(ready)] { shared->Run(ready); });
}

// Needs no lock after Plan, as a part's Kind and Group do not change. A negative group matches any
// part of the kind.
TCatalogueLoad::TPart* TCatalogueLoad::Find(int kind, int group) const {
    for (const std::unique_ptr<TPart>& part : shared_->Parts)
        if (static_cast<int>(part->Kind) == kind && (group < 0 || part->Group == group)) return part.get();
    return nullptr;
}

TCatalogueLoad::TTaken TCatalogueLoad::TakeReady() {
    Plan();
    std::vector<TPart*> read;
    {
        std::lock_guard guard(shared_->Lock);
        read.swap(shared_->ReadNotTaken);
    }
    // Parts read together are taken in file order, so that their failures are recorded as a
    // whole load records them.
    std::sort(read.begin(), read.end(), [](const TPart* a, const TPart* b) { return a->Order < b->Order; });
    TTaken taken;
    std::exception_ptr error;
    for (TPart* part : read) {
        Take(*part, taken);
        // The first error in file order is kept and raised after the loop, so one failed part does
        // not keep the others out of the catalogue.
        if (part->Error && !error) error = part->Error;
    }
    if (error) std::rethrow_exception(error);
    return taken;
}

void TCatalogueLoad::Take(TPart& part, TTaken& taken) {
    // Marked even when the part holds an error; otherwise Whole would never become true.
    part.State = TPart::TState::Taken;
    if (part.Error) return;
    std::optional<TLoadFailure> failure = std::move(part.Failure);
    switch (part.Kind) {
        case TPart::TKind::ProveGroup:
            if (TGroup* group = catalogue_.Groups.Items(part.Group))
                failure = ProveCatalogueGroupPictures(folder_, *group, part.Group, part.Entries);
            part.Entries = {};
            taken.Groups.push_back(part.Group);
            break;
        case TPart::TKind::Group:
            if (TGroup* group = catalogue_.Groups.Items(part.Group)) group->TakeCategoriesFrom(part.Loaded);
            taken.Groups.push_back(part.Group);
            break;
        case TPart::TKind::Banners:
            // Starts at 1, as the first banner got its picture at start-up. Places from a failed
            // picture on are empty and are passed over.
            for (int i = 1; i < catalogue_.Banners.Count() && i < static_cast<int>(part.Pictures.size()); ++i)
                if (part.Pictures[static_cast<size_t>(i)])
                    catalogue_.Banners.Items(i)->SetPicture(std::move(part.Pictures[static_cast<size_t>(i)]));
            part.Pictures.clear();
            taken.Banners = true;
            if (failure) taken.BannersFailure = part.Raised;
            break;
        case TPart::TKind::Index:
            catalogue_.Index = std::move(part.Index);
            taken.Index = true;
            // Copied before the failure itself is moved into the catalogue below.
            if (failure) taken.IndexFailure = failure->Message;
            break;
    }
    if (failure) catalogue_.NoteLoadFailure(std::move(*failure));
}

// Answers everything that is ready, not just the part asked for. The guard ends before TakeReady,
// which locks the same mutex; with a null part there is nothing to wait for.
TCatalogueLoad::TTaken TCatalogueLoad::WaitFor(TPart* part) {
    if (part) {
        std::unique_lock guard(shared_->Lock);
        shared_->ReadOrWait(*part, guard);
    }
    return TakeReady();
}

TCatalogueLoad::TTaken TCatalogueLoad::WaitForGroup(int group) {
    Plan();
    TPart* part = Find(static_cast<int>(TPart::TKind::Group), group);
    if (!part && group == firstGroup_) part = Find(static_cast<int>(TPart::TKind::ProveGroup), group);
    return WaitFor(part);
}

TCatalogueLoad::TTaken TCatalogueLoad::WaitForBanners() {
    Plan();
    return WaitFor(Find(static_cast<int>(TPart::TKind::Banners), -1));
}

TCatalogueLoad::TTaken TCatalogueLoad::WaitForIndex() {
    Plan();
    return WaitFor(Find(static_cast<int>(TPart::TKind::Index), -1));
}

TCatalogueLoad::TTaken TCatalogueLoad::WaitForAll() {
    Plan();
    {
        // The parts no one has begun are read here, while the load's thread reads its own.
        std::unique_lock guard(shared_->Lock);
        for (const std::unique_ptr<TPart>& part : shared_->Parts) shared_->ReadOrWait(*part, guard);
    }
    return TakeReady();
}

// True means nothing more will come for the group, not that it was read whole: once planned, a
// group without a part answers true, as does any group when the list failed.
bool TCatalogueLoad::HasGroup(int group) const {
    std::lock_guard guard(shared_->Lock);
    if (!shared_->Planned) return !groupListRead_ || (group == firstGroup_ && !firstGroupPredicted_);
    for (const std::unique_ptr<TPart>& part : shared_->Parts)
        if (part->Group == group && part->State != TPart::TState::Taken) return false;
    return true;
}

bool TCatalogueLoad::HasBanners() const {
    std::lock_guard guard(shared_->Lock);
    if (!shared_->Planned) return bannersFailed_;
    for (const std::unique_ptr<TPart>& part : shared_->Parts)
        if (part->Kind == TPart::TKind::Banners) return part->State == TPart::TState::Taken;
    return true;
}

bool TCatalogueLoad::HasIndex() const {
    std::lock_guard guard(shared_->Lock);
    // The index is the last part.
    return shared_->Planned && shared_->Parts.back()->State == TPart::TState::Taken;
}

// Stays false while a part is read but not yet taken, so it turns true through TakeReady and not
// by the reading alone.
bool TCatalogueLoad::Whole() const {
    std::lock_guard guard(shared_->Lock);
    if (!shared_->Planned) return false;
    for (const std::unique_ptr<TPart>& part : shared_->Parts)
        if (part->State != TPart::TState::Taken) return false;
    return true;
}
