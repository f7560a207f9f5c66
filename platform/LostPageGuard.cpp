#include "platform/LostPageGuard.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace LostPageGuard {
namespace {

// The ranges the handler may mend. The handler reads them without a lock: each slot's range is
// published before it is marked in use and withdrawn after it is marked free.
struct TWatchedRange {
    std::atomic<std::uintptr_t> Begin{0};
    std::atomic<std::uintptr_t> End{0};
    std::atomic<std::uintptr_t> FirstLost{kNoLostPage};
    std::atomic<bool> InUse{false};
};
static_assert(std::atomic<std::uintptr_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler reads these atomics");

TWatchedRange ranges[kSlots];
std::mutex slotsLock;
// Written once, before the handler is installed; read by it. The page size stays 0 until then.
struct sigaction previousAction {};
std::atomic<std::uintptr_t> pageSize{0};

void PassOn(int signal, siginfo_t* info, void* context) {
    if (previousAction.sa_flags & SA_SIGINFO) {
        if (previousAction.sa_sigaction) return previousAction.sa_sigaction(signal, info, context);
    } else if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN &&
               previousAction.sa_handler) {
        return previousAction.sa_handler(signal);
    }
    // The default again, and the signal raised anew: it is delivered, and ends the process,
    // when this handler returns and unblocks it.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

void HandleBusFault(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    const bool mended = MendLostPage(info);
    errno = savedErrno;
    if (!mended) PassOn(signal, info, context);
}

void InstallOnce() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        pageSize.store(static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE)), std::memory_order_release);
        ::sigaction(SIGBUS, nullptr, &previousAction);
        struct sigaction action {};
        action.sa_sigaction = HandleBusFault;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, nullptr);
    });
}

}  // namespace

bool MendLostPage(const siginfo_t* info) {
    const std::uintptr_t size = pageSize.load(std::memory_order_acquire);
    if (size == 0) return false;  // nothing watched yet
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (TWatchedRange& range : ranges) {
        if (!range.InUse.load(std::memory_order_acquire)) continue;
        if (address < range.Begin.load(std::memory_order_relaxed) ||
            address >= range.End.load(std::memory_order_relaxed))
            continue;
        const std::uintptr_t page = address & ~(size - 1);
        if (::mmap(reinterpret_cast<void*>(page), size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) ==
            MAP_FAILED)
            return false;
        std::uintptr_t first = range.FirstLost.load(std::memory_order_relaxed);
        while (page < first && !range.FirstLost.compare_exchange_weak(first, page)) {
        }
        return true;
    }
    return false;
}

int Watch(const void* begin, std::size_t length) {
    InstallOnce();
    std::lock_guard guard(slotsLock);
    for (int s = 0; s < kSlots; ++s) {
        if (ranges[s].InUse.load(std::memory_order_relaxed)) continue;
        ranges[s].Begin.store(reinterpret_cast<std::uintptr_t>(begin), std::memory_order_relaxed);
        ranges[s].End.store(reinterpret_cast<std::uintptr_t>(begin) + length, std::memory_order_relaxed);
        ranges[s].FirstLost.store(kNoLostPage, std::memory_order_relaxed);
        ranges[s].InUse.store(true, std::memory_order_release);
        return s;
    }
    return -1;
}

void Release(int slot) {
    std::lock_guard guard(slotsLock);
    ranges[slot].InUse.store(false, std::memory_order_release);
}

std::uintptr_t FirstLostPage(int slot) { return ranges[slot].FirstLost.load(std::memory_order_acquire); }

}  // namespace LostPageGuard
