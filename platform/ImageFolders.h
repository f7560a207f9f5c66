#pragma once
// A disc image's files are read in place: each is a run of bytes at an offset of the image file.
// An open image is seen as a folder at a path of its own, the image's path followed by the
// separator ("/discs/lumora34.iso/"), so that every reader that opens catalogue files by path
// reads them from the image unchanged, and messages name them as a person would.

#include "platform/Exceptions.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <sys/stat.h>

// How far an extraction has come, in bytes of the total it writes; answers false to stop it.
// Called on the thread that extracts.
using TExtractProgress = std::function<bool(qint64 done, qint64 total)>;

// Raised by an extraction that its progress stopped; nothing of it is left behind.
class EExtractionCancelled : public Exception {
public:
    EExtractionCancelled() : Exception(QStringLiteral("The extraction was cancelled.")) {}
};

struct TImageEntry {
    enum class Kind { Missing, File, Folder, Other };  // a link or a device: never read, never extracted
    Kind Type = Kind::Missing;
    qint64 Offset = 0;  // where a file's bytes start in the image
    qint64 Size = 0;
    QString Error;  // why a file cannot be read in place; empty when it can
};

// What an open image offers the readers; the storage layer's disc image implements it.
class TImageFolder {
public:
    virtual ~TImageFolder() = default;
    // The image file, as it was named.
    virtual const QString& ImagePath() const = 0;
    // Whether the status is the image file's as it was when it was opened.
    virtual bool IsSameImage(const struct stat& status) const = 0;
    // The entry at a path relative to the image's root, with '/' between the parts and the exact
    // spelling; "" is the root.
    virtual TImageEntry Entry(const QString& relativePath) const = 0;
    // The names in a folder of the image; none when there is no such folder.
    virtual QStringList Names(const QString& relativeFolder) const = 0;
    // A file or folder of the image as a file of this machine, for a program to start or open:
    // extracted on first use. Raises Exception with the reason when it cannot be extracted. Safe
    // to call from a thread other than the one that opened the image.
    virtual QString LocalCopy(const QString& relativePath, const TExtractProgress& progress) = 0;
};

// Makes the image's files readable at its folder path until it is detached.
void AttachImageFolder(TImageFolder* folder);
void DetachImageFolder(TImageFolder* folder);

// A path that lies in an attached image: the image and the rest of the path, without separators
// at its ends. Folder is null for any other path.
struct TImagePath {
    TImageFolder* Folder = nullptr;
    QString Relative;
};
TImagePath FindImagePath(const QString& path);

// Whether a file or folder exists at the path, also inside an image.
bool EntryExists(const QString& path);
// The names in the folder (which ends in its separator), also of a folder inside an image.
QStringList FolderNames(const QString& folder);
// The path as a file of this machine: unchanged outside an image, extracted from one inside it.
// Raises Exception with the reason when it cannot be extracted, EExtractionCancelled when the
// progress stopped it.
QString LocalPathFor(const QString& path, const TExtractProgress& progress = {});
