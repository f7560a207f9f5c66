/*
 * Wraps the system calls so that an installed hook can make one fail first. Calls that take a path
 * pass it to Ask; calls on a descriptor go through AskFor, which looks up the path that Open or
 * OpenAt remembered. A non-zero answer becomes errno and a failed result, and the system is not
 * called. The hook and the path table share one mutex, while an atomic flag lets calls skip both
 * when no hook is set.
 */
#include "platform/SystemCalls.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct HookState {
    std::mutex lock;
    TSystemCallHook hook;
    std::map<int, QByteArray> openPaths;  // kept only while a hook is installed
};

HookState& State() {
    static HookState state;
    return state;
}

// Read without the lock on every call: no hook is the common case and costs one load.
std::atomic<bool> hooked{false};

// 0 to go on; otherwise the errno the call fails with.
int Ask(TSystemCall call, const QByteArray& path) {
    if (!hooked.load(std::memory_order_acquire)) return 0;
    TSystemCallHook hook;
    {
        // The hook is copied under the lock and called after it is released. It may therefore use
        // these wrappers itself; the mutex is not recursive, and calling under it would deadlock.
        std::lock_guard guard(State().lock);
        hook = State().hook;
    }
    return hook ? hook(call, path) : 0;
}

// A descriptor opened while no hook was installed has no entry, so the hook gets an empty path.
// The lock must be released before Ask, which takes it again.
int AskFor(TSystemCall call, int fd) {
    if (!hooked.load(std::memory_order_acquire)) return 0;
    QByteArray path;
    {
        std::lock_guard guard(State().lock);
        const auto found = State().openPaths.find(fd);
        if (found != State().openPaths.end()) path = found->second;
    }
    return Ask(call, path);
}

void Remember(int fd, const QByteArray& path) {
    if (fd < 0 || !hooked.load(std::memory_order_acquire)) return;
    std::lock_guard guard(State().lock);
    // Assignment replaces any entry left under the same number, since the system reuses descriptor
    // numbers.
    State().openPaths[fd] = path;
}

void Forget(int fd) {
    if (!hooked.load(std::memory_order_acquire)) return;
    std::lock_guard guard(State().lock);
    State().openPaths.erase(fd);
}

template <typename Call>
auto Retrying(Call&& call) {
    // Only the system call is repeated after a signal; the hook has been asked before and is not
    // asked again.
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

int Fail(int error) {
    errno = error;
    return -1;
}

}  // namespace

TSystemCallHook SetSystemCallHook(TSystemCallHook hook) {
    std::lock_guard guard(State().lock);
    TSystemCallHook previous = std::move(State().hook);
    State().hook = std::move(hook);
    // Paths recorded for the previous hook are dropped, so files still open from then have an
    // empty path for the new one.
    State().openPaths.clear();
    // Stored last: a thread that sees true also finds the hook in place.
    hooked.store(static_cast<bool>(State().hook), std::memory_order_release);
    return previous;
}

namespace Sys {

int Open(const char* path, int flags, mode_t mode) {
    if (const int error = Ask(TSystemCall::Open, path)) return Fail(error);
    const int fd = Retrying([&] { return ::open(path, flags, mode); });
    Remember(fd, path);
    return fd;
}

int OpenAt(int folder, const char* name, int flags, mode_t mode) {
    // The hook sees the name as given, relative to the folder.
    if (const int error = Ask(TSystemCall::Open, name)) return Fail(error);
    const int fd = Retrying([&] { return ::openat(folder, name, flags, mode); });
    Remember(fd, name);
    return fd;
}

int Close(int fd) {
    // Forgotten before closing: once closed, the number may go to another thread's Open, whose new
    // entry would then be erased. The hook is not asked about a close.
    Forget(fd);
    // Linux frees the descriptor even when close reports an error: it is never retried.
    return ::close(fd);
}

ssize_t Read(int fd, void* buffer, size_t count) {
    if (const int error = AskFor(TSystemCall::Read, fd)) return Fail(error);
    return Retrying([&] { return ::read(fd, buffer, count); });
}

ssize_t PRead(int fd, void* buffer, size_t count, off_t offset) {
    if (const int error = AskFor(TSystemCall::Read, fd)) return Fail(error);
    return Retrying([&] { return ::pread(fd, buffer, count, offset); });
}

void* MapForReading(int fd, size_t length, off_t offset) {
    if (const int error = AskFor(TSystemCall::Read, fd)) {
        Fail(error);
        return MAP_FAILED;
    }
    return ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, offset);
}

bool WriteAll(int fd, const void* bytes, size_t count) {
    const char* from = static_cast<const char*>(bytes);
    while (count > 0) {
        // Asked again for each partial write, so a hook can fail a write midway with some bytes
        // already in the file. A count of 0 succeeds without asking.
        if (const int error = AskFor(TSystemCall::Write, fd)) {
            Fail(error);
            return false;
        }
        const ssize_t written = Retrying([&] { return ::write(fd, from, count); });
        if (written < 0) return false;
        // No progress and no errno: reported as EIO, as trying again could loop for ever.
        if (written == 0) {
            Fail(EIO);
            return false;
        }
        from += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

int Fsync(int fd) {
    if (const int error = AskFor(TSystemCall::Fsync, fd)) return Fail(error);
    return Retrying([&] { return ::fsync(fd); });
}

int Fchmod(int fd, mode_t mode) {
    if (const int error = AskFor(TSystemCall::Chmod, fd)) return Fail(error);
    return Retrying([&] { return ::fchmod(fd, mode); });
}

int Rename(const char* from, const char* to) {
    // The hook is told the destination, not the source.
    if (const int error = Ask(TSystemCall::Rename, to)) return Fail(error);
    return Retrying([&] { return ::rename(from, to); });
}

int Link(const char* from, const char* to) {
    if (const int error = Ask(TSystemCall::Link, to)) return Fail(error);
    return Retrying([&] { return ::link(from, to); });
}

int Unlink(const char* path) {
    if (const int error = Ask(TSystemCall::Unlink, path)) return Fail(error);
    return Retrying([&] { return ::unlink(path); });
}

}  // namespace Sys
