#pragma once
// Mappings that large buffers gave back, kept for the buffers that follow. Memory the process
// keeps is ready at once; memory mapped afresh must first be cleared by the system, and on a
// virtual machine whose host takes back every free huge page, backed by the host again, a fault
// at a time. At most a limit is kept, in as few regions as may be; before a request that no kept
// region can serve is mapped afresh, the smallest go back until the kept and the new together fit
// within the limit, so that keeping adds at most the limit to the memory the process holds.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

class TRetainedRegions {
public:
    // Gives a region back to the system.
    using TRelease = std::function<void(std::uintptr_t start, std::size_t length)>;

    // Regions and requests are whole multiples of `unit` bytes, as is the limit.
    TRetainedRegions(std::size_t limit, std::size_t unit, TRelease release);
    ~TRetainedRegions();
    TRetainedRegions(const TRetainedRegions&) = delete;
    TRetainedRegions& operator=(const TRetainedRegions&) = delete;

    // The start of `length` kept bytes, cut from the front of the smallest region that holds
    // them; 0 when none does, after the smallest have gone back until what stays and `length`
    // fit within the limit.
    std::uintptr_t Take(std::size_t length);
    // Keeps the region, joined with a kept region it adjoins on either side. Past the limit the
    // smallest regions go back whole, then the end of the largest, so that what stays lies in
    // large pieces.
    void Keep(std::uintptr_t start, std::size_t length);
    // The bytes kept, and in how many regions.
    std::size_t Kept() const;
    std::size_t Regions() const;

private:
    void Note(std::uintptr_t start, std::size_t length);
    void Forget(std::uintptr_t start, std::size_t length);
    void ReleaseSmallest();
    void ReleaseAll();

    const std::size_t limit_;
    const TRelease release_;
    mutable std::mutex lock_;
    std::multimap<std::size_t, std::uintptr_t> bySize_;  // length -> start
    std::map<std::uintptr_t, std::size_t> byStart_;      // start -> length, the same regions
    std::size_t kept_ = 0;
};
