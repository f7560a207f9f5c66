/*
 * Answers whether a save would lose anything, from the load failures noted, and whether there are
 * edits to save, by comparing content keys.
 */
#include "model/Catalogue.h"

#include "model/SavedContentKey.h"

#include <QFileInfo>

bool TCatalogue::LoadedWhole() const {
    for (const TLoadFailure& failure : loadFailures_)
        if (failure.Saved) return false;
    return true;
}

QStringList TCatalogue::FilesNotLoaded() const {
    QStringList names;
    for (const TLoadFailure& failure : loadFailures_)
        if (failure.Saved) names << QFileInfo(failure.Path).fileName();
    return names;
}

void TCatalogue::NoteEditingBegins() {
    if (!savedContentKey_) savedContentKey_ = SavedContentKey(*this);
}

// Without a key nothing is computed. An edit that was undone gives the same key again and does not
// count.
bool TCatalogue::HasUnsavedEdits() const { return savedContentKey_ && *savedContentKey_ != SavedContentKey(*this); }
