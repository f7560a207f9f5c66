#pragma once
// Work over a range of items split between the machine's two cores.

#include <cstddef>
#include <future>

// Where OnBothCores splits `count` items: at the middle from `from` items on, else not at all.
inline size_t BothCoresSplit(size_t count, size_t from) { return count < from || count < 2 ? count : count / 2; }

// Calls work(begin, end) over [0, count): from `from` items on, the second half runs on a thread
// of its own while the first runs here. An exception from either half is raised here, after both
// have ended. Answers where the second half began (`count` when the work was not split).
template <typename Work>
size_t OnBothCores(size_t count, size_t from, Work&& work) {
    const size_t middle = BothCoresSplit(count, from);
    if (middle == count) {
        work(size_t{0}, count);
        return count;
    }
    std::future<void> second = std::async(std::launch::async, [&work, middle, count] { work(middle, count); });
    try {
        work(size_t{0}, middle);
    } catch (...) {
        second.wait();
        throw;
    }
    second.get();
    return middle;
}
