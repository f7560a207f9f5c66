#include "platform/WholeText.h"

#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kEndOfFileMark = 0x1A;
constexpr size_t kFirstRead = 256 * 1024;

struct FileCloser {
    int fd;
    ~FileCloser() { Sys::Close(fd); }
};

}  // namespace

TWholeText ReadWholeText(const QString& fileName, qint64 sizeLimit) {
    TWholeText text;
    const TReadableFile file = OpenReadableFile(fileName, sizeLimit);
    if (file.Fd < 0) {
        text.Missing = file.Missing;
        text.Error = file.Error;
        return text;
    }
    const int fd = file.Fd;
    FileCloser closer{fd};
    text.Opened = true;
    // A file inside a disc image is read in requests of its own size: read-ahead past its end
    // would bring in the files stored after it, which nobody asked for.
    if (file.Bounded) ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    // The size is a first guess: the file may change while it is read.
    size_t capacity = file.Size > 0 ? static_cast<size_t>(file.Size) + 1 : kFirstRead;
    text.Bytes = TLargeBuffer(capacity);
    for (;;) {
        if (text.Size > static_cast<size_t>(sizeLimit)) {
            text.Error = QStringLiteral("The file grew larger than %1 while it was read").arg(SizeText(sizeLimit));
            text.Size = 0;
            return text;
        }
        if (text.Size == capacity) {
            capacity = std::min(capacity * 2, static_cast<size_t>(sizeLimit) + 1);
            TLargeBuffer larger(capacity);
            std::memcpy(larger.get(), text.Bytes.get(), text.Size);
            text.Bytes = std::move(larger);
        }
        size_t room = capacity - text.Size;
        // A file inside a disc image ends where its bytes end, though the image reads on.
        if (file.Bounded) room = std::min(room, static_cast<size_t>(file.Size) - text.Size);
        const ssize_t got = room > 0 ? Sys::Read(fd, text.Bytes.get() + text.Size, room) : 0;
        if (got < 0) {
            text.Error = SystemMessage(errno);
            break;
        }
        if (got == 0) break;
        const char* fresh = text.Bytes.get() + text.Size;
        text.Size += static_cast<size_t>(got);
        if (const void* mark = std::memchr(fresh, kEndOfFileMark, static_cast<size_t>(got))) {
            text.Size = static_cast<size_t>(static_cast<const char*>(mark) - text.Bytes.get());
            text.BytesAfterMark = std::max<qint64>(0, file.Size - static_cast<qint64>(text.Size) - 1);
            return text;
        }
    }
    if (!text.Error.isEmpty()) {
        const void* lastEnd = memrchr(text.Bytes.get(), '\r', text.Size);
        text.Size = lastEnd ? static_cast<size_t>(static_cast<const char*>(lastEnd) - text.Bytes.get()) + 1 : 0;
    }
    return text;
}
