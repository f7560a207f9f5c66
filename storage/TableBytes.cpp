/*
 * Gives a table's bytes as one stretch of memory, mapped if possible and otherwise read whole into
 * a buffer. The text owns whichever was used, and its Data points into it. CutAtDamage shortens
 * mapped text only.
 */
#include "storage/TableBytes.h"

#include "platform/MappedFile.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"
#include "platform/WholeText.h"

#include <algorithm>

QString ReadTableBytes(const QString& path, qint64 sizeLimit, TTableText& text, TReadableFile* mappedFile) {
    const TReadableFile file = OpenReadableFile(path, sizeLimit);
    if (file.Fd < 0) return file.Missing ? QString() : file.Error;
    std::unique_ptr<TMappedFile> mapped;
    QString mapError;
    try {
        mapped = TMappedFile::Map(file, mapError);
    } catch (...) {
        Sys::Close(file.Fd);
        throw;
    }
    // Exactly one side closes the descriptor: the caller once it is copied out, otherwise this
    // function.
    if (mapped && mappedFile) {
        *mappedFile = file;
    } else {
        Sys::Close(file.Fd);
    }
    if (mapped) {
        text.Data = mapped->Data();
        text.Size = mapped->Size();
        text.Mapping = std::move(mapped);
        return {};
    }
    TWholeText whole = ReadWholeText(path, sizeLimit);
    text.Bytes = std::move(whole.Bytes);
    text.Data = text.Bytes.get();
    text.Size = whole.Size;
    return whole.Missing ? QString() : whole.Error;
}

bool CutAtDamage(TTableText& text) {
    if (!text.Mapping || !text.Mapping->Damaged()) return false;
    // Damage at 8192 in a text ending at 5000 leaves 5000.
    text.Size = std::min(text.Mapping->FirstDamage(), text.Size);
    return true;
}
