// Disc images: any bytes either open as an image whose every listed file reads within the image's
// own bytes, or are refused with a reason; the catalogue loads from whatever opened.

#include "FuzzSupport.h"
#include "model/Catalogue.h"
#include "platform/Exceptions.h"
#include "platform/ReadableFile.h"
#include "storage/DiscImage.h"
#include "storage/ReleaseFolderLoad.h"

#include <QFileInfo>
#include <memory>

namespace {

// Every file and folder the image lists, read as the loaders read them.
void ReadAll(const TDiscImage& image, const QString& folder, qint64 imageSize, int depth) {
    if (depth > 64) return;
    for (const QString& name : image.Names(folder)) {
        const QString path = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
        const TImageEntry entry = image.Entry(path);
        if (entry.Type == TImageEntry::Kind::Missing) Finding("a listed name has no entry");
        if (entry.Type == TImageEntry::Kind::Folder) {
            ReadAll(image, path, imageSize, depth + 1);
            continue;
        }
        if (entry.Type != TImageEntry::Kind::File) continue;
        if (entry.Error.isEmpty() && (entry.Offset < 0 || entry.Size < 0 || entry.Offset > imageSize - entry.Size))
            Finding("a file readable in place lies outside the image");
        const TFileBytes bytes = ReadFileBytes(image.Folder() + path, 1 << 20);
        if (bytes.Error.isEmpty() && bytes.Bytes.size() != entry.Size) Finding("a file read whole has another size");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WriteScratchFile(QStringLiteral("disc.iso"), data, size);
    std::unique_ptr<TDiscImage> image;
    try {
        image = TDiscImage::Open(path);
    } catch (const Exception& e) {
        if (e.Message().isEmpty()) Finding("an image was refused without a reason");
        return 0;
    }
    ReadAll(*image, {}, static_cast<qint64>(size), 0);
    TCatalogue catalogue;
    LoadCatalogue(image->Folder(), catalogue);
    return 0;
}
