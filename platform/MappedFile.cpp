#include "platform/MappedFile.h"

#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The mappings the fault handler may mend. The handler reads them without a lock: each slot's
// range is published before it is marked in use and withdrawn after it is marked free.
struct TGuardedRange {
    std::atomic<uintptr_t> Begin{0};
    std::atomic<uintptr_t> End{0};
    std::atomic<uintptr_t> FirstDamage{UINTPTR_MAX};
    std::atomic<bool> InUse{false};
};

constexpr int kSlots = 64;
TGuardedRange ranges[kSlots];
std::mutex slotsLock;
struct sigaction previousHandler {};

void ReplaceLostPage(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (TGuardedRange& range : ranges) {
        if (!range.InUse.load(std::memory_order_acquire)) continue;
        if (address < range.Begin.load(std::memory_order_relaxed) || address >= range.End.load(std::memory_order_relaxed)) continue;
        const uintptr_t page = address & ~(static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE)) - 1);
        // A page of zeros in the lost page's place; mmap is a plain system call, safe here.
        if (::mmap(reinterpret_cast<void*>(page), static_cast<size_t>(::sysconf(_SC_PAGESIZE)), PROT_READ,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
            break;
        uintptr_t first = range.FirstDamage.load(std::memory_order_relaxed);
        while (page < first && !range.FirstDamage.compare_exchange_weak(first, page)) {
        }
        return;
    }
    // Not a page of ours: whatever handled the signal before handles it now.
    if (previousHandler.sa_flags & SA_SIGINFO) {
        if (previousHandler.sa_sigaction) return previousHandler.sa_sigaction(signal, info, context);
    } else if (previousHandler.sa_handler != SIG_DFL && previousHandler.sa_handler != SIG_IGN && previousHandler.sa_handler) {
        return previousHandler.sa_handler(signal);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void InstallHandlerOnce() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action {};
        action.sa_sigaction = ReplaceLostPage;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &previousHandler);
    });
}

}  // namespace

std::unique_ptr<TMappedFile> TMappedFile::Map(const TReadableFile& file, QString& error) {
    std::unique_ptr<TMappedFile> mapped(new TMappedFile);
    if (file.Size <= 0) return mapped;
    const auto page = static_cast<qint64>(::sysconf(_SC_PAGESIZE));
    const qint64 start = file.Offset / page * page;
    const auto skip = static_cast<size_t>(file.Offset - start);
    const size_t length = skip + static_cast<size_t>(file.Size);
    void* base = Sys::MapForReading(file.Fd, length, static_cast<off_t>(start));
    if (base == MAP_FAILED) {
        error = SystemMessage(errno);
        return nullptr;
    }
    ::madvise(base, length, MADV_SEQUENTIAL);
    InstallHandlerOnce();
    {
        std::lock_guard guard(slotsLock);
        for (int s = 0; s < kSlots; ++s) {
            if (ranges[s].InUse.load(std::memory_order_relaxed)) continue;
            ranges[s].Begin.store(reinterpret_cast<uintptr_t>(base), std::memory_order_relaxed);
            ranges[s].End.store(reinterpret_cast<uintptr_t>(base) + length, std::memory_order_relaxed);
            ranges[s].FirstDamage.store(UINTPTR_MAX, std::memory_order_relaxed);
            ranges[s].InUse.store(true, std::memory_order_release);
            mapped->slot_ = s;
            break;
        }
    }
    if (mapped->slot_ < 0) {
        // More large files open at once than the handler watches: they are read instead.
        ::munmap(base, length);
        error = QStringLiteral("Too many mapped files");
        return nullptr;
    }
    mapped->base_ = base;
    mapped->length_ = length;
    mapped->data_ = static_cast<const char*>(base) + skip;
    mapped->size_ = static_cast<size_t>(file.Size);
    return mapped;
}

TMappedFile::~TMappedFile() {
    if (!base_) return;
    {
        std::lock_guard guard(slotsLock);
        ranges[slot_].InUse.store(false, std::memory_order_release);
    }
    ::munmap(base_, length_);
}

bool TMappedFile::Damaged() const { return FirstDamage() < size_; }

std::size_t TMappedFile::FirstDamage() const {
    if (slot_ < 0) return size_;
    const uintptr_t page = ranges[slot_].FirstDamage.load(std::memory_order_acquire);
    if (page == UINTPTR_MAX) return size_;
    const auto data = reinterpret_cast<uintptr_t>(data_);
    return page <= data ? 0 : std::min<size_t>(size_, page - data);
}
