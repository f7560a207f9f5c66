#pragma once
// The catalogue of one disc: its caption, its groups with their categories and programs, its
// banners and its index, and how each of its files loaded. The storage layer loads and saves it;
// the views and editors show and change it.

#include "model/Banners.h"
#include "model/Groups.h"
#include "model/IndexTable.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A file of the catalogue that could not be read whole.
struct TLoadFailure {
    QString Path;     // the file
    QString Message;  // why, in the words of the error raised
    // Whether Save writes this file: then what it holds would be lost by a save, which is refused.
    bool Saved = true;
};

// How a catalogue file stood in the folder when the catalogue was loaded, so that Save can tell
// whether another program (another copy of this one, say) has written it since.
struct TFileStamp {
    bool Exists = false;
    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedNs = 0;  // the modification time in nanoseconds since the epoch

    bool operator==(const TFileStamp&) const = default;
};
// By the name Save writes the file under: "caption.txt", "0.tbl"...
using TFileStamps = std::map<QString, TFileStamp>;

class TCatalogue {
public:
    // The caption a disc shows when its "caption.txt" gives none.
    static constexpr const char* kDefaultCaption = "Lumora 34";

    TCatalogue() = default;
    TCatalogue(const TCatalogue&) = delete;
    TCatalogue& operator=(const TCatalogue&) = delete;

    std::string Caption = kDefaultCaption;  // in the catalogue's code page, as read
    TGroups Groups;
    TBanners Banners;
    TIndexTable Index;
    // The catalogue files as they stood when loading began; nothing for a catalogue that was
    // never loaded from a folder.
    std::optional<TFileStamps> FileStamps;

    // Every file that failed so far, in the order they failed; a file not named here was read
    // whole (or was missing, which reads as empty and loses nothing).
    const std::vector<TLoadFailure>& LoadFailures() const { return loadFailures_; }
    void NoteLoadFailure(TLoadFailure failure) { loadFailures_.push_back(std::move(failure)); }
    // Whether everything Save would write was read: otherwise a save would lose what the files
    // that failed hold.
    bool LoadedWhole() const;
    // The names of the files Save would write over that did not load whole, in order.
    QStringList FilesNotLoaded() const;

    // Edits not yet saved. The author's commands note when editing begins, so that what Save
    // would write is keyed then, once; Save notes that the files hold what memory holds.
    void NoteEditingBegins();
    void NoteSaved() { savedContentKey_.reset(); }
    bool HasUnsavedEdits() const;

private:
    std::vector<TLoadFailure> loadFailures_;
    // What Save would have written when editing began; nothing while no edit can have happened.
    std::optional<size_t> savedContentKey_;
};
