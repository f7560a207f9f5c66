/*
 * Answers path queries from an attached disc image or from the file system. Attaching and
 * detaching edit one process-wide list under its lock, and FindImagePath searches that list. The
 * queries after it ask the image it found, or the machine's own files when Folder is null.
 */
#include "platform/ImageFolders.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct Attached {
    std::mutex lock;  // the index is read on a thread of its own
    std::vector<TImageFolder*> folders;

    static Attached& Instance() {
        static Attached attached;
        return attached;
    }
};

}  // namespace

void AttachImageFolder(TImageFolder* folder) {
    Attached& attached = Attached::Instance();
    std::lock_guard guard(attached.lock);
    attached.folders.push_back(folder);
}

void DetachImageFolder(TImageFolder* folder) {
    Attached& attached = Attached::Instance();
    std::lock_guard guard(attached.lock);
    std::erase(attached.folders, folder);
}

TImagePath FindImagePath(const QString& path) {
    Attached& attached = Attached::Instance();
    std::lock_guard guard(attached.lock);
    for (TImageFolder* folder : attached.folders) {
        const QString& image = folder->ImagePath();
        if (!path.startsWith(image)) continue;
        if (path.size() == image.size()) return {folder, {}};
        // A shared prefix is not enough: with "/d/a.iso" attached, "/d/a.iso.bak" has '.' where
        // the separator must stand, so the search goes on.
        if (path[image.size()] != QLatin1Char('/')) continue;
        // "/d/a.iso/x/" gives "x", and "/d/a.iso/" gives "", the root.
        QString relative = path.mid(image.size() + 1);
        while (relative.endsWith(QLatin1Char('/'))) relative.chop(1);
        return {folder, relative};
    }
    return {};
}

bool EntryExists(const QString& path) {
    const TImagePath inImage = FindImagePath(path);
    // An entry of kind Other, such as a link, counts as existing.
    if (inImage.Folder) return inImage.Folder->Entry(inImage.Relative).Type != TImageEntry::Kind::Missing;
    return QFileInfo::exists(path);
}

QStringList FolderNames(const QString& folder) {
    const TImagePath inImage = FindImagePath(folder);
    if (inImage.Folder) return inImage.Folder->Names(inImage.Relative);
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Unsorted);
}

QString LocalPathFor(const QString& path, const TExtractProgress& progress) {
    const TImagePath inImage = FindImagePath(path);
    return inImage.Folder ? inImage.Folder->LocalCopy(inImage.Relative, progress) : path;
}
