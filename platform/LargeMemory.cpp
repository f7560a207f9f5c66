#include "platform/LargeMemory.h"

#include "platform/RetainedRegions.h"

#include <cstdint>
#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// From this size the heap maps each buffer afresh in small pages anyway, a fault for every 4 KiB:
// a list of programs growing to 200,000 took 700 faults below the old bound of 1 MiB. Below it
// the heap reuses its memory, and small buffers take no whole huge pages.
constexpr std::size_t kLargeFrom = std::size_t{128} << 10;

std::size_t Mapped(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

// Enough for the largest group of a disc (a category of 200,000 programs takes 90 MiB with its
// table's bytes) to load into memory the process already holds, even after a large index has
// taken some: memory given back costs the process a fault per 4 KiB when it is mapped again.
constexpr std::size_t kRetainedLimit = std::size_t{256} << 20;

// Never destroyed: buffers held by other objects of static duration come back at exit.
TRetainedRegions& Retained() {
    static auto* regions = new TRetainedRegions(
        kRetainedLimit, kHugePage,
        [](std::uintptr_t start, std::size_t length) { ::munmap(reinterpret_cast<void*>(start), length); });
    return *regions;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(DISCBROWSER_LARGE_FROM_HEAP)
// Under the address sanitizer every buffer comes from the heap, where its bounds are checked and
// the leak check sees the pointers it holds. The benchmarks build it so too, to weigh this file
// against the C library's own settings.
constexpr bool kMapLarge = false;
#else
constexpr bool kMapLarge = true;
#endif

void* AllocateLarge(std::size_t bytes) {
    if (!kMapLarge || bytes < kLargeFrom) return ::operator new(bytes == 0 ? 1 : bytes);
    const std::size_t length = Mapped(bytes);
    if (length < bytes) throw std::bad_alloc();
    if (const std::uintptr_t kept = Retained().Take(length)) return reinterpret_cast<void*>(kept);
    // Map a huge page more than needed, then keep the aligned part.
    void* mapping = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) ::munmap(mapping, aligned - start);
    const std::uintptr_t tail = aligned + length;
    const std::uintptr_t mappingEnd = start + length + kHugePage;
    if (mappingEnd > tail) ::munmap(reinterpret_cast<void*>(tail), mappingEnd - tail);
    // Only advice: without huge pages the memory is the same, in small pages.
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void ReleaseLarge(void* memory, std::size_t bytes) noexcept {
    if (!memory) return;
    if (!kMapLarge || bytes < kLargeFrom) {
        ::operator delete(memory);
        return;
    }
    try {
        Retained().Keep(reinterpret_cast<std::uintptr_t>(memory), Mapped(bytes));
    } catch (...) {
        ::munmap(memory, Mapped(bytes));  // no memory to note it kept: it goes back
    }
}
