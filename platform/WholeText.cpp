#include "platform/WholeText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kEndOfFileMark = 0x1A;
constexpr size_t kFirstRead = 256 * 1024;

QString SystemMessage(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

struct FileCloser {
    int fd;
    ~FileCloser() { ::close(fd); }
};

}  // namespace

TWholeText ReadWholeText(const QString& fileName) {
    TWholeText text;
    const int fd = ::open(fileName.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        text.Error = SystemMessage(errno);
        return text;
    }
    FileCloser closer{fd};
    text.Opened = true;
    struct stat status {};
    // The size is a first guess: the file may change while it is read, or not be a plain file.
    size_t capacity = ::fstat(fd, &status) == 0 && status.st_size > 0 ? static_cast<size_t>(status.st_size) + 1 : kFirstRead;
    text.Bytes = TLargeBuffer(capacity);
    for (;;) {
        if (text.Size == capacity) {
            capacity *= 2;
            TLargeBuffer larger(capacity);
            std::memcpy(larger.get(), text.Bytes.get(), text.Size);
            text.Bytes = std::move(larger);
        }
        const ssize_t got = ::read(fd, text.Bytes.get() + text.Size, capacity - text.Size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            text.Error = SystemMessage(errno);
            break;
        }
        if (got == 0) break;
        const char* fresh = text.Bytes.get() + text.Size;
        text.Size += static_cast<size_t>(got);
        if (const void* mark = std::memchr(fresh, kEndOfFileMark, static_cast<size_t>(got))) {
            text.Size = static_cast<size_t>(static_cast<const char*>(mark) - text.Bytes.get());
            return text;
        }
    }
    if (!text.Error.isEmpty()) {
        const void* lastEnd = memrchr(text.Bytes.get(), '\r', text.Size);
        text.Size = lastEnd ? static_cast<size_t>(static_cast<const char*>(lastEnd) - text.Bytes.get()) + 1 : 0;
    }
    return text;
}
