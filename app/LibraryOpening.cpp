/*
 * Scans a library folder and settles on one disc to show, throwing when the library is empty or
 * the requested disc is not found.
 */
#include "app/LibraryOpening.h"

#include "platform/Exceptions.h"
#include "storage/LibraryScanCache.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Text that parses whole as an integer is looked up only as a number: "12" asks for disc 12, while
// "12a" is taken as a path under the library's folder.
const TLibraryDisc* Named(const TLibrary& library, const QString& disc) {
    bool number = false;
    const int wanted = disc.trimmed().toInt(&number);
    if (number) return library.Numbered(wanted);
    const QString path = QFileInfo(disc).isAbsolute() ? disc : QDir(library.Folder).filePath(disc);
    return library.At(path);
}

}  // namespace

TLibraryOpening OpenLibraryAt(const QString& folder, const QString& disc) {
    auto library = std::make_shared<TLibrary>(ScanLibraryWithUserCache(folder));
    // Must precede the fallback below, since front() on an empty list is undefined.
    if (library->Discs.empty())
        throw Exception(
            QStringLiteral("No disc was found in the library \"%1\".").arg(QDir::toNativeSeparators(folder)));
    const TLibraryDisc* chosen = disc.isEmpty() ? library->Newest() : Named(*library, disc);
    // A library whose discs have no numbers opens at the first it lists.
    if (!chosen && disc.isEmpty()) chosen = &library->Discs.front();
    if (!chosen)
        throw Exception(
            QStringLiteral("The library \"%1\" holds no disc \"%2\".").arg(QDir::toNativeSeparators(folder), disc));
    const QString path = chosen->Path;
    return {std::move(library), path};
}
