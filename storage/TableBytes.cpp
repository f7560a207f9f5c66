#include "storage/TableBytes.h"

#include "platform/MappedFile.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"
#include "platform/WholeText.h"

#include <algorithm>
#include <cstring>

namespace {

QString MappedOrWhole(const QString& path, qint64 sizeLimit, TIndexText& text) {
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
    Sys::Close(file.Fd);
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

}  // namespace

QString ReadTableBytes(const QString& path, qint64 sizeLimit, TIndexText& text) {
    const QString failure = MappedOrWhole(path, sizeLimit, text);
    if (const void* mark = text.Size ? std::memchr(text.Data, 0x1A, text.Size) : nullptr)
        text.Size = static_cast<size_t>(static_cast<const char*>(mark) - text.Data);
    return failure;
}

bool CutAtDamage(TIndexText& text) {
    if (!text.Mapping || !text.Mapping->Damaged()) return false;
    text.Size = std::min(text.Mapping->FirstDamage(), text.Size);
    return true;
}
