/*
 * Keeps address ranges for reuse, merging neighbours and trimming to a limit. Keep puts a range in
 * and Take cuts one out; both change the two maps and the byte total through Note and Forget, so
 * that the three agree. The private methods rely on their caller holding the lock. The release
 * function runs under that lock too, so it must not call back into the same object.
 */
#include "platform/RetainedRegions.h"

#include <iterator>
#include <utility>

// The limit is rounded down to whole units, 7 MiB with a unit of 2 MiB becoming 6 MiB, so the
// excess that Keep cuts off is whole units too.
TRetainedRegions::TRetainedRegions(std::size_t limit, std::size_t unit, TRelease release)
    : limit_(limit / unit * unit), release_(std::move(release)) {}

TRetainedRegions::~TRetainedRegions() {
    std::lock_guard guard(lock_);
    ReleaseAll();
}

std::uintptr_t TRetainedRegions::Take(std::size_t length) {
    std::lock_guard guard(lock_);
    const auto fitting = bySize_.lower_bound(length);
    if (fitting == bySize_.end()) {
        // Mapped afresh: the smallest go back until the kept and the new fit within the limit.
        while (!bySize_.empty() && kept_ + length > limit_) ReleaseSmallest();
        return 0;
    }
    // Copied out first, because Forget erases the element the iterator points to.
    const std::size_t have = fitting->first;
    const std::uintptr_t start = fitting->second;
    Forget(start, have);
    // The tail stays kept: taking 2 MiB from a region of 6 MiB leaves 4 MiB.
    if (have > length) Note(start + length, have - length);
    return start;
}

void TRetainedRegions::Keep(std::uintptr_t start, std::size_t length) {
    std::lock_guard guard(lock_);
    // A region given back beside a kept one joins it: a large buffer cut up by smaller ones is
    // whole again once they come back.
    if (const auto after = byStart_.find(start + length); after != byStart_.end()) {
        const std::size_t afterLength = after->second;
        Forget(start + length, afterLength);
        length += afterLength;
    }
    // Steps back to the last region that starts below this one, the only one that can end exactly
    // at start.
    if (auto before = byStart_.lower_bound(start); before != byStart_.begin()) {
        --before;
        const auto [beforeStart, beforeLength] = *before;
        if (beforeStart + beforeLength == start) {
            Forget(beforeStart, beforeLength);
            start = beforeStart;
            length += beforeLength;
        }
    }
    Note(start, length);
    while (kept_ > limit_) {
        const std::size_t excess = kept_ - limit_;
        if (bySize_.begin()->first <= excess) {
            ReleaseSmallest();
            continue;
        }
        // Even the smallest region is longer than the excess here, so keep is above zero. With a
        // limit of 10 units and regions of 4 and 8, the excess is 2: the 8 becomes 6.
        const auto largest = std::prev(bySize_.end());
        const std::size_t largestLength = largest->first;
        const std::uintptr_t largestStart = largest->second;
        const std::size_t keep = largestLength - excess;
        release_(largestStart + keep, excess);
        Forget(largestStart, largestLength);
        Note(largestStart, keep);
    }
}

std::size_t TRetainedRegions::Kept() const {
    std::lock_guard guard(lock_);
    return kept_;
}

std::size_t TRetainedRegions::Regions() const {
    std::lock_guard guard(lock_);
    return bySize_.size();
}

void TRetainedRegions::Note(std::uintptr_t start, std::size_t length) {
    bySize_.emplace(length, start);
    byStart_.emplace(start, length);
    kept_ += length;
}

void TRetainedRegions::Forget(std::uintptr_t start, std::size_t length) {
    // Regions may share a length, so the start picks the right one.
    for (auto [at, end] = bySize_.equal_range(length); at != end; ++at)
        if (at->second == start) {
            bySize_.erase(at);
            break;
        }
    byStart_.erase(start);
    kept_ -= length;
}

void TRetainedRegions::ReleaseSmallest() {
    const auto [length, start] = *bySize_.begin();
    release_(start, length);
    Forget(start, length);
}

void TRetainedRegions::ReleaseAll() {
    for (const auto& [length, start] : bySize_) release_(start, length);
    bySize_.clear();
    byStart_.clear();
    kept_ = 0;
}
