#pragma once
// Memory for many small objects of one size, cut from blocks of 2 MiB in huge pages. A catalogue
// of 200,000 programs then costs a few dozen page faults instead of twelve thousand, and no heap
// search for each program. The blocks are given back once every object is released, as when a
// catalogue is closed; the slots of objects released before that are used again.

#include <cstddef>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer objects come from the heap, where a use after release is caught and
// the leak check sees them.
constexpr bool kSlabsByDefault = false;
#else
constexpr bool kSlabsByDefault = true;
#endif

class TSlabPool {
public:
    // Without `slabs` every object comes from the usual heap.
    explicit TSlabPool(std::size_t objectSize, bool slabs = kSlabsByDefault);
    ~TSlabPool();
    TSlabPool(const TSlabPool&) = delete;
    TSlabPool& operator=(const TSlabPool&) = delete;

    // Memory for one object, aligned for any; raises std::bad_alloc when there is none.
    void* Allocate();
    // Gives back what Allocate returned.
    void Release(void* memory) noexcept;
    // The objects allocated and not yet released, and the blocks held.
    std::size_t Live() const;
    std::size_t Blocks() const;

private:
    struct TFreeSlot {
        TFreeSlot* Next;
    };
    const std::size_t slot_;
    const bool slabs_;
    mutable std::mutex lock_;
    TFreeSlot* free_ = nullptr;
    char* next_ = nullptr;  // the first slot never used in the newest block
    char* end_ = nullptr;
    std::vector<void*> blocks_;
    std::size_t live_ = 0;
};
