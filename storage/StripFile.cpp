#include "storage/StripFile.h"

#include "platform/Exceptions.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <list>
#include <mutex>
#include <unistd.h>

// The strips that hold their file open, the most recently read first.
struct StripFilePool {
    std::mutex lock;
    std::list<const TStripFile*> open;

    static StripFilePool& Instance() {
        static StripFilePool pool;
        return pool;
    }

    // Puts the strip first, and closes the files of the least recently read strips beyond the
    // limit. A strip being read on another thread keeps its file until that read is done.
    void Touch(const TStripFile* strip) {
        std::lock_guard guard(lock);
        TouchLocked(strip);
    }

    // The strip's open file, opened again if it was closed, kept open until Release.
    int Acquire(const TStripFile* strip) {
        std::lock_guard guard(lock);
        const int fd = strip->OpenedFile();
        ++strip->readers_;
        TouchLocked(strip);
        return fd;
    }

    void Release(const TStripFile* strip) {
        std::lock_guard guard(lock);
        --strip->readers_;
        TrimLocked();
    }

    void Forget(const TStripFile* strip) {
        std::lock_guard guard(lock);
        open.remove(strip);
    }

    int Count() {
        std::lock_guard guard(lock);
        return static_cast<int>(open.size());
    }

private:
    void TouchLocked(const TStripFile* strip) {
        open.remove(strip);
        open.push_front(strip);
        TrimLocked();
    }

    void TrimLocked() {
        if (open.size() <= static_cast<size_t>(TStripFile::kOpenFileLimit)) return;
        size_t kept = 0;
        for (auto at = open.begin(); at != open.end();) {
            if (++kept <= static_cast<size_t>(TStripFile::kOpenFileLimit) || (*at)->readers_ > 0) {
                ++at;
                continue;
            }
            (*at)->CloseFile();
            at = open.erase(at);
        }
    }
};

namespace {

bool SameFile(const struct stat& a, dev_t device, ino_t inode, qint64 size, const struct timespec& modified) {
    return a.st_dev == device && a.st_ino == inode && a.st_size == size && a.st_mtim.tv_sec == modified.tv_sec &&
           a.st_mtim.tv_nsec == modified.tv_nsec;
}

// A strip is read where its entries lie: the headers of the first, one picture drawn, or blocks
// of a megabyte in order. The kernel's read-ahead would bring in far more from a cold medium
// than the first window shows, and adds nothing to reads this large.
void AskNoReadAhead(int fd) { ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM); }

}  // namespace

TStripFile::TStripFile(QString path, const struct stat& status, qint64 offset, qint64 size)
    : path_(std::move(path)),
      size_(size),
      offset_(offset),
      fileSize_(status.st_size),
      device_(status.st_dev),
      inode_(status.st_ino),
      modified_(status.st_mtim) {}

std::shared_ptr<TStripFile> TStripFile::Open(const QString& path, qint64 sizeLimit) {
    const TReadableFile file = OpenReadableFile(path, sizeLimit);
    if (file.Missing) throw EFOpenError(path);
    if (file.Fd < 0) throw EFileReadError(path, file.Error);
    struct stat status {};
    if (::fstat(file.Fd, &status) != 0) {
        const int error = errno;
        Sys::Close(file.Fd);
        throw EFileReadError(path, SystemMessage(error));
    }
    std::shared_ptr<TStripFile> strip(new TStripFile(path, status, file.Offset, file.Size));
    strip->fd_ = file.Fd;
    AskNoReadAhead(file.Fd);
    StripFilePool::Instance().Touch(strip.get());
    return strip;
}

std::shared_ptr<TStripFile> TStripFile::Written(const QString& path, const struct stat& status) {
    return std::shared_ptr<TStripFile>(new TStripFile(path, status, 0, status.st_size));
}

TStripFile::~TStripFile() {
    StripFilePool::Instance().Forget(this);
    CloseFile();
}

void TStripFile::CloseFile() const {
    if (fd_ >= 0) Sys::Close(fd_);
    fd_ = -1;
}

int TStripFile::OpenFiles() { return StripFilePool::Instance().Count(); }

int TStripFile::OpenedFile() const {
    if (fd_ < 0) {
        const TReadableFile file = OpenReadableFile(path_, size_);
        if (file.Fd < 0) throw EFileReadError(path_, file.Error);
        struct stat status {};
        if (::fstat(file.Fd, &status) != 0 || !SameFile(status, device_, inode_, fileSize_, modified_) ||
            file.Offset != offset_ || file.Size != size_) {
            Sys::Close(file.Fd);
            throw EFileReadError(path_, QStringLiteral("The file changed on disk since it was read"));
        }
        fd_ = file.Fd;
        AskNoReadAhead(fd_);
    }
    return fd_;
}

QByteArray TStripFile::ReadAt(qint64 offset, qint64 count) const {
    if (offset < 0 || count <= 0 || offset >= size_) return {};
    count = std::min(count, size_ - offset);
    // The file stays open while it is read, even when another thread reads other strips.
    StripFilePool& pool = StripFilePool::Instance();
    const int fd = pool.Acquire(this);
    struct Release {
        StripFilePool& pool;
        const TStripFile* strip;
        ~Release() { pool.Release(strip); }
    } release{pool, this};
    QByteArray bytes(static_cast<qsizetype>(count), Qt::Uninitialized);
    qint64 done = 0;
    while (done < count) {
        const ssize_t got =
            Sys::PRead(fd, bytes.data() + done, static_cast<size_t>(count - done), offset_ + offset + done);
        if (got < 0) throw EFileReadError(path_, SystemMessage(errno));
        if (got == 0) break;  // the file is shorter than it was: what is there is all there is
        done += got;
    }
    bytes.resize(static_cast<qsizetype>(done));
    return bytes;
}
