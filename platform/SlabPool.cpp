/*
 * Hands out equal slots: first released ones, then the unused part of the newest block, then a new
 * block. A released slot holds the list's link in its own memory, so the list needs no storage.
 * Releasing the last live object returns all the blocks at once.
 */
#include "platform/SlabPool.h"

#include "platform/LargeMemory.h"

#include <new>

namespace {

constexpr std::size_t kBlockBytes = std::size_t{2} << 20;

}  // namespace

// Sizes are rounded up to the alignment: where that is 16, an object of 40 bytes takes 48. Slots
// larger than a block come from the heap.
TSlabPool::TSlabPool(std::size_t objectSize, bool slabs)
    : slot_((objectSize + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t)),
      slabs_(slabs && slot_ <= kBlockBytes) {}

TSlabPool::~TSlabPool() {
    for (void* block : blocks_) ReleaseLarge(block, kBlockBytes);
}

void* TSlabPool::Allocate() {
    if (!slabs_) return ::operator new(slot_);
    std::lock_guard guard(lock_);
    if (free_) {
        TFreeSlot* slot = free_;
        free_ = slot->Next;
        ++live_;
        return slot;
    }
    if (next_ == end_) {
        // Room for the pointer is made first, so push_back cannot throw and lose the new block.
        blocks_.reserve(blocks_.size() + 1);
        char* block = static_cast<char*>(AllocateLarge(kBlockBytes));
        blocks_.push_back(block);
        next_ = block;
        // Rounded to whole slots so that next_ meets end_ exactly: slots of 48 leave 32 bytes of
        // the block unused.
        end_ = block + kBlockBytes / slot_ * slot_;
    }
    void* memory = next_;
    next_ += slot_;
    ++live_;
    return memory;
}

void TSlabPool::Release(void* memory) noexcept {
    if (!memory) return;
    if (!slabs_) {
        ::operator delete(memory);
        return;
    }
    std::lock_guard guard(lock_);
    if (--live_ == 0) {
        // The last object: every block goes back to the system.
        for (void* block : blocks_) ReleaseLarge(block, kBlockBytes);
        blocks_.clear();
        free_ = nullptr;
        next_ = end_ = nullptr;
        return;
    }
    auto* slot = static_cast<TFreeSlot*>(memory);
    slot->Next = free_;
    free_ = slot;
}

std::size_t TSlabPool::Live() const {
    std::lock_guard guard(lock_);
    return live_;
}

std::size_t TSlabPool::Blocks() const {
    std::lock_guard guard(lock_);
    return blocks_.size();
}
