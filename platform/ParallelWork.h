#pragma once
// Work beside the caller on Qt's thread pool, sized by the machine's cores: one way to run work
// in parallel, with joining and exceptions handled once. A thread of the pool takes the work when
// one is free; the caller, when it comes to wait for work no thread has begun, runs it itself, so
// that work started from inside the pool never waits for a thread that will not come.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class TBesideTask {
public:
    TBesideTask() = default;
    // Hands the work to the pool.
    explicit TBesideTask(std::function<void()> work);
    // Waits for the work; what it raised is dropped.
    ~TBesideTask();
    TBesideTask(TBesideTask&&) noexcept = default;
    TBesideTask& operator=(TBesideTask&& other) noexcept;
    TBesideTask(const TBesideTask&) = delete;
    TBesideTask& operator=(const TBesideTask&) = delete;

    // Whether there is work to wait for.
    bool Valid() const { return static_cast<bool>(state_); }
    // Waits for the work, running it here when no thread has begun it, then raises what it
    // raised. The task is then empty.
    void Wait();

private:
    struct TState;
    std::shared_ptr<TState> state_;
};

// How many parts ForEachPart cuts `count` items into: one below `from` items, else one for each
// of the pool's threads (one for each of the machine's cores), two at the least.
size_t PartsFor(size_t count, size_t from);

// Calls work(begin, end) over [0, count) in PartsFor(count, from) consecutive parts of about equal
// size, the first on the caller's thread and the others beside it. Raises the first exception met,
// in the parts' order, once every part has ended. Answers where each part begins.
template <typename Work>
std::vector<size_t> ForEachPart(size_t count, size_t from, Work&& work) {
    const size_t parts = PartsFor(count, from);
    std::vector<size_t> starts(parts);
    for (size_t p = 0; p < parts; ++p) starts[p] = count / parts * p;
    auto end = [&](size_t p) { return p + 1 < parts ? starts[p + 1] : count; };
    std::vector<TBesideTask> beside;
    beside.reserve(parts);
    for (size_t p = 1; p < parts; ++p)
        beside.emplace_back([&work, begin = starts[p], stop = end(p)] { work(begin, stop); });
    std::exception_ptr first;
    try {
        work(size_t{0}, end(0));
    } catch (...) {
        first = std::current_exception();
    }
    for (TBesideTask& task : beside) {
        try {
            task.Wait();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    return starts;
}
