#include "storage/FolderLock.h"

#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

const char* const kFolderLockName = ".catalogue.lock";

namespace {

constexpr std::chrono::milliseconds kRetryEvery{20};

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

int FlockRetrying(int fd, int operation) {
    int result = 0;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

// Opens the lock file without following a link and without blocking on a FIFO; read-only where
// it may not be written (another user's, or on read-only media), which is enough for flock.
int OpenLockFile(const QByteArray& path, bool create, int& error) {
    const int fd =
        Sys::Open(path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT : 0), 0666);
    if (fd >= 0) return fd;
    error = errno;
    if (error != EACCES && error != EROFS && error != EPERM) return -1;
    const int readOnly = Sys::Open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    // A file that is not there keeps the reason it could not be made.
    if (readOnly < 0 && errno != ENOENT) error = errno;
    return readOnly;
}

}  // namespace

TFolderLock::TFolderLock(TFolderLock&& other) noexcept
    : path_(std::move(other.path_)),
      state_(other.state_),
      reason_(std::move(other.reason_)),
      error_(other.error_),
      fd_(std::exchange(other.fd_, -1)) {
    other.state_ = TState::Absent;
}

TFolderLock& TFolderLock::operator=(TFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        path_ = std::move(other.path_);
        state_ = std::exchange(other.state_, TState::Absent);
        reason_ = std::move(other.reason_);
        error_ = other.error_;
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

TFolderLock::~TFolderLock() { Release(); }

TFolderLock TFolderLock::Take(const QString& folder, bool create, std::chrono::milliseconds wait) {
    TFolderLock lock;
    lock.path_ = folder + QString::fromLatin1(kFolderLockName);
    const QByteArray path = QFile::encodeName(lock.path_);
    const auto unavailable = [&lock](const QString& reason, int error) {
        lock.state_ = TState::Unavailable;
        lock.reason_ = reason;
        lock.error_ = error;
        return std::move(lock);
    };
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        int error = 0;
        const int fd = OpenLockFile(path, create, error);
        if (fd < 0) {
            if (error == ENOENT && !create) {
                lock.state_ = TState::Absent;
                return lock;
            }
            if (error == ELOOP)
                return unavailable(QStringLiteral("%1 is a symbolic link, not this program's lock").arg(lock.path_), 0);
            return unavailable(QStringLiteral("%1: %2").arg(lock.path_, SystemMessage(error)), error);
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            Sys::Close(fd);
            return unavailable(QStringLiteral("%1 is not a plain file, not this program's lock").arg(lock.path_), 0);
        }
        if (FlockRetrying(fd, LOCK_EX | LOCK_NB) != 0) {
            const int flockError = errno;
            Sys::Close(fd);
            if (flockError != EWOULDBLOCK)
                return unavailable(QStringLiteral("%1 cannot be locked: %2").arg(lock.path_, SystemMessage(flockError)),
                                   flockError);
            if (std::chrono::steady_clock::now() >= deadline) {
                lock.state_ = TState::Busy;
                return lock;
            }
            std::this_thread::sleep_for(kRetryEvery);
            continue;
        }
        // The lock counts only on the file that still bears the name: the one a copy locked
        // and removed as it let go stands for nothing.
        struct stat named {};
        if (::lstat(path.constData(), &named) == 0 && SameFile(held, named)) {
            lock.state_ = TState::Held;
            lock.fd_ = fd;
            return lock;
        }
        Sys::Close(fd);
        if (std::chrono::steady_clock::now() >= deadline) {
            lock.state_ = TState::Busy;
            return lock;
        }
    }
}

bool TFolderLock::HeldElsewhere(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder + QString::fromLatin1(kFolderLockName));
    const int fd = Sys::Open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat status {};
    bool held = false;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        // A shared look: it keeps a saver out only for this instant, and a saver waits that out.
        if (FlockRetrying(fd, LOCK_SH | LOCK_NB) != 0)
            held = errno == EWOULDBLOCK;
        else
            FlockRetrying(fd, LOCK_UN);
    }
    Sys::Close(fd);
    return held;
}

void TFolderLock::Release() {
    if (fd_ >= 0) {
        // Removed while still held, and only while it is still this file: a taker that locks
        // it after this finds it gone and makes a new one.
        const QByteArray path = QFile::encodeName(path_);
        struct stat held {};
        struct stat named {};
        if (::fstat(fd_, &held) == 0 && ::lstat(path.constData(), &named) == 0 && SameFile(held, named))
            Sys::Unlink(path.constData());
        Sys::Close(fd_);
        fd_ = -1;
    }
    if (state_ == TState::Held) state_ = TState::Absent;
}
