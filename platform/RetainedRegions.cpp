#include "platform/RetainedRegions.h"

#include <iterator>
#include <utility>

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
    const std::size_t have = fitting->first;
    const std::uintptr_t start = fitting->second;
    bySize_.erase(fitting);
    kept_ -= have;
    if (have > length) {
        bySize_.emplace(have - length, start + length);
        kept_ += have - length;
    }
    return start;
}

void TRetainedRegions::Keep(std::uintptr_t start, std::size_t length) {
    std::lock_guard guard(lock_);
    bySize_.emplace(length, start);
    kept_ += length;
    while (kept_ > limit_) {
        const std::size_t excess = kept_ - limit_;
        if (bySize_.begin()->first <= excess) {
            ReleaseSmallest();
            continue;
        }
        const auto largest = std::prev(bySize_.end());
        const std::size_t keep = largest->first - excess;
        const std::uintptr_t largestStart = largest->second;
        release_(largestStart + keep, excess);
        bySize_.erase(largest);
        bySize_.emplace(keep, largestStart);
        kept_ -= excess;
    }
}

std::size_t TRetainedRegions::Kept() const {
    std::lock_guard guard(lock_);
    return kept_;
}

void TRetainedRegions::ReleaseSmallest() {
    const auto smallest = bySize_.begin();
    release_(smallest->second, smallest->first);
    kept_ -= smallest->first;
    bySize_.erase(smallest);
}

void TRetainedRegions::ReleaseAll() {
    for (const auto& [length, start] : bySize_) release_(start, length);
    bySize_.clear();
    kept_ = 0;
}
