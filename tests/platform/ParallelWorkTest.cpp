#include "platform/ParallelWork.h"

#include <QThreadPool>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

// Every item is worked on once, in parts that begin where answered; below the threshold the work
// runs whole on the caller's thread, from it on in one part a thread of the pool.
TEST(ParallelWork, EachItemOnceInPartsAcrossThePool) {
    const size_t threads = static_cast<size_t>(QThreadPool::globalInstance()->maxThreadCount());
    struct Case {
        size_t count, from, parts;
    };
    for (const Case& c : {Case{0, 10, 1}, Case{1, 0, 1}, Case{9, 10, 1}, Case{10, 10, std::max<size_t>(threads, 2)},
                          Case{100000, 1000, std::max<size_t>(threads, 2)}}) {
        SCOPED_TRACE(std::to_string(c.count) + " from " + std::to_string(c.from));
        std::vector<std::atomic<int>> seen(c.count);
        std::mutex lock;
        std::set<std::thread::id> workers;
        std::thread::id firstPartThread;
        const std::vector<size_t> starts = ForEachPart(c.count, c.from, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i) ++seen[i];
            std::lock_guard guard(lock);
            workers.insert(std::this_thread::get_id());
            if (begin == 0) firstPartThread = std::this_thread::get_id();
        });
        EXPECT_EQ(starts.size(), c.parts);
        EXPECT_EQ(PartsFor(c.count, c.from), c.parts);
        for (size_t i = 0; i < c.count; ++i) ASSERT_EQ(seen[i], 1) << i;
        EXPECT_EQ(firstPartThread, std::this_thread::get_id());
        EXPECT_LE(workers.size(), c.parts);
    }
}

// What a part raised is raised once every part has ended: the first part's, in their order.
TEST(ParallelWork, APartsExceptionIsRaisedAfterAllEnded) {
    std::atomic<int> ended{0};
    try {
        ForEachPart(1000, 10, [&](size_t begin, size_t) {
            ++ended;
            if (begin > 0) throw std::runtime_error("later part");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            throw std::runtime_error("first part");
        });
        FAIL() << "nothing raised";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first part");
    }
    EXPECT_EQ(static_cast<size_t>(ended), PartsFor(1000, 10));

    TBesideTask task([] { throw std::runtime_error("beside"); });
    EXPECT_THROW(task.Wait(), std::runtime_error);
    EXPECT_FALSE(task.Valid());
}

// Work split from inside every thread of the pool still ends: the waiting callers run the parts
// no thread is free to take.
TEST(ParallelWork, WorkFromInsideABusyPoolEnds) {
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    std::atomic<size_t> items{0};
    std::vector<TBesideTask> outer;
    for (int t = 0; t < threads * 2; ++t)
        outer.emplace_back([&] { ForEachPart(10000, 100, [&](size_t begin, size_t end) { items += end - begin; }); });
    for (TBesideTask& task : outer) task.Wait();
    EXPECT_EQ(items, static_cast<size_t>(threads) * 2 * 10000);
}
