#pragma once
// The load of one disc's catalogue for the window that shows it, in two steps.
//
// What the first window shows is read at once, on the window's thread: the banner list with the
// first banner's picture, the caption, the group list, and the first group shown (its table, and
// of its strip the one picture shown when the strip's entries can be told from the first).
//
// The rest is read afterwards on the load's own thread, file after file in the order the files
// are named (the first group's strip walked to prove its pictures, the other banners' pictures,
// each other group, the index), each from its start in large reads, so that a medium where every
// request costs a seek (an optical drive, a network share) is asked little. A part the window
// asks for is read at once: by the window itself when the load's thread has not begun it.
//
// The catalogue belongs to the window's thread and is touched only there: the load's thread
// fills parts of its own, which the window takes in, in the order they were read, when it is
// told that one is ready or when it waits for one. Each part's failures are recorded in the
// catalogue as the whole load records them.

#include "model/Catalogue.h"
#include "storage/CatalogueLoadOptions.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TCatalogueLoad {
public:
    TCatalogueLoad(QString folder, TCatalogue& catalogue, TCatalogueLoadOptions options = {});
    // Stops the load's thread once the file it is reading is read, and waits for it.
    ~TCatalogueLoad();
    TCatalogueLoad(const TCatalogueLoad&) = delete;
    TCatalogueLoad& operator=(const TCatalogueLoad&) = delete;

    const QString& Folder() const { return folder_; }

    // The first window's parts, in the window's order. The banners' failure is recorded and
    // raised again; the others are recorded.
    void LoadBanners();
    void LoadCaption();
    void LoadGroupList();
    // The group the first window shows first: a category group's table and the picture shown.
    void LoadFirstGroup(int group);

    // Starts reading the rest on the load's thread. `ready`, called there, tells that a part is
    // read and waits to be taken. Without a start, the rest is read when it is asked for.
    void Start(std::function<void()> ready = {});

    // What a take brought into the catalogue.
    struct TTaken {
        std::vector<int> Groups;  // the groups now whole
        bool Banners = false;     // every banner's picture
        bool Index = false;
        // The banners' and the index's failures, which the window reports as it reports them at
        // start-up; a group's failure is recorded alone.
        std::optional<QString> BannersFailure;
        std::optional<QString> IndexFailure;
        bool Any() const { return !Groups.empty() || Banners || Index; }
    };
    // Takes in the parts read so far.
    TTaken TakeReady();
    // Reads the part unless it was read, then takes it in with every other part read so far.
    TTaken WaitForGroup(int group);
    TTaken WaitForBanners();
    TTaken WaitForIndex();
    // Everything: the catalogue is then as a whole load leaves it.
    TTaken WaitForAll();

    // Whether the group's categories and pictures are all in the catalogue.
    bool HasGroup(int group) const;
    // Whether the group can be shown: its programs are in the catalogue, and its pictures, though
    // those of the first window's group may still be proved.
    bool Shows(int group) const { return group == firstGroup_ || HasGroup(group); }
    bool HasBanners() const;
    bool HasIndex() const;
    // Whether every part is in the catalogue.
    bool Whole() const;

private:
    struct TPart;
    struct TShared;
    // Lays out the parts after the first window's, once: called on the window's thread, which
    // owns what tells them (the groups listed, which group the first window read).
    void Plan();
    // The part of the kind, for the group when one is named; null when there is none.
    TPart* Find(int kind, int group) const;
    TTaken WaitFor(TPart* part);
    void Take(TPart& part, TTaken& taken);

    QString folder_;
    TCatalogue& catalogue_;
    TCatalogueLoadOptions options_;
    bool bannersFailed_ = false;
    bool groupListRead_ = false;
    int firstGroup_ = -1;
    bool firstGroupPredicted_ = false;
    size_t firstGroupPrograms_ = 0;
    std::shared_ptr<TShared> shared_;
};
