// The pool that programs' memory is cut from: slots used again after release, every block given
// back with the last object, and two threads sharing it.

#include "platform/SlabPool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

TEST(SlabPool, SlotsAreDistinctAlignedAndUsedAgainUntilTheLastIsReleased) {
    TSlabPool pool(200, true);
    std::vector<char*> objects;
    // More than one block's worth, each object written whole.
    for (int i = 0; i < 30000; ++i) {
        auto* object = static_cast<char*>(pool.Allocate());
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(object) % alignof(std::max_align_t), 0u);
        std::memset(object, i & 0xFF, 200);
        objects.push_back(object);
    }
    EXPECT_EQ(std::set<char*>(objects.begin(), objects.end()).size(), objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        ASSERT_EQ(objects[i][199], static_cast<char>(i & 0xFF)) << "object " << i << " was overwritten by another";
    EXPECT_EQ(pool.Live(), 30000u);
    const size_t blocks = pool.Blocks();
    EXPECT_GE(blocks, 3u);

    // Released slots are handed out again before any new block is taken.
    std::vector<char*> released(objects.begin(), objects.begin() + 100);
    for (char* object : released) pool.Release(object);
    std::vector<char*> again;
    for (int i = 0; i < 100; ++i) again.push_back(static_cast<char*>(pool.Allocate()));
    std::sort(released.begin(), released.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, released);
    EXPECT_EQ(pool.Blocks(), blocks);

    for (char* object : objects) pool.Release(object);
    EXPECT_EQ(pool.Live(), 0u);
    EXPECT_EQ(pool.Blocks(), 0u) << "the blocks are given back with the last object";
    void* fresh = pool.Allocate();
    EXPECT_EQ(pool.Blocks(), 1u);
    pool.Release(fresh);
}

TEST(SlabPool, TwoThreadsShareItWithoutLosingASlot) {
    TSlabPool pool(64, true);
    void* kept = pool.Allocate();  // holds the blocks while the threads come and go
    auto work = [&pool](unsigned char mark) {
        std::vector<unsigned char*> mine;
        for (int round = 0; round < 20; ++round) {
            for (int i = 0; i < 2000; ++i) {
                auto* object = static_cast<unsigned char*>(pool.Allocate());
                std::memset(object, mark, 64);
                mine.push_back(object);
            }
            for (unsigned char* object : mine)
                if (object[0] != mark || object[63] != mark) ADD_FAILURE() << "a slot was handed to both threads";
            for (unsigned char* object : mine) pool.Release(object);
            mine.clear();
        }
    };
    std::thread first(work, 0x11), second(work, 0x22);
    first.join();
    second.join();
    EXPECT_EQ(pool.Live(), 1u);
    pool.Release(kept);
    EXPECT_EQ(pool.Blocks(), 0u);
}

TEST(SlabPool, WithoutSlabsObjectsComeFromTheHeap) {
    TSlabPool pool(48, false);
    void* object = pool.Allocate();
    std::memset(object, 0, 48);
    EXPECT_EQ(pool.Blocks(), 0u);
    pool.Release(object);
}
