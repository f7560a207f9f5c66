#pragma once
// The disc a person names: a folder that holds a catalogue, or a disc image read in place.

#include "storage/DiscImage.h"

#include <QString>
#include <memory>

struct TOpenedDisc {
    // Where the catalogue files are read, ending in the separator: the folder, or the image's
    // folder path.
    QString ReleaseFolder;
    // The open image; none for a folder.
    std::unique_ptr<TDiscImage> Image;
};

// Raises Exception with one sentence that says why, naming the path, when the path does not
// exist, cannot be read, or is neither a folder nor a disc image this program reads. A FIFO or
// a device is refused without being opened.
TOpenedDisc OpenDisc(const QString& path, TImageReads reads = TImageReads::Browsing);

// Whether the release folder is a disc image's: nothing can be written there.
bool IsDiscImageFolder(const QString& releaseFolder);
