/*
 * Checks that CatalogueQuickSortOrder, which returns an order of positions, puts each element
 * exactly where CatalogueQuickSort would. Both run on the same keys and their position lists must
 * be identical; sorted keys alone would not be enough, since the placing of equal keys counts too.
 * The inputs are mostly stretches of equal keys, random in one test and regular in the other.
 */
#include "model/QuickSort.h"
#include "model/RunQuickSort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// The order the element-by-element quicksort leaves: each element's input position.
std::vector<uint32_t> QuickSortedPositions(const std::vector<uint32_t>& keys) {
    std::vector<std::pair<uint32_t, uint32_t>> elements;
    // Each key carries its position, but the comparison sees only the key, so ties are left to the
    // quicksort itself.
    for (uint32_t i = 0; i < keys.size(); ++i) elements.emplace_back(keys[i], i);
    // An empty list has no last index to pass; size minus one would be -1.
    if (!elements.empty())
        CatalogueQuickSort(
            elements, 0, static_cast<int>(elements.size()) - 1, [](const auto& e) { return e.first; },
            [](uint32_t a, uint32_t b) { return a < b ? -1 : (a > b ? 1 : 0); });
    std::vector<uint32_t> positions;
    for (const auto& e : elements) positions.push_back(e.second);
    return positions;
}

std::vector<uint32_t> RunSortedPositions(const std::vector<uint32_t>& keys) {
    // The filler is no valid position for these inputs, so a slot the sort fails to write shows up
    // as a mismatch.
    std::vector<uint32_t> order(keys.size(), UINT32_MAX);
    CatalogueQuickSortOrder(keys, order);
    return order;
}

// Keys in stretches: `runs` stretches of 1..maxRun equal keys drawn from `distinct` values.
std::vector<uint32_t> Stretches(std::mt19937& random, int runs, int maxRun, uint32_t distinct) {
    std::vector<uint32_t> keys;
    for (int r = 0; r < runs; ++r) {
        // The upper bound is inclusive, hence distinct - 1, and distinct must be at least 1.
        // Neighbouring stretches may draw the same key and join, so a run can be longer than
        // maxRun.
        const uint32_t key = std::uniform_int_distribution<uint32_t>(0, distinct - 1)(random);
        keys.insert(keys.end(), std::uniform_int_distribution<int>(1, maxRun)(random), key);
    }
    return keys;
}

}  // namespace

TEST(RunQuickSort, LeavesEveryElementWhereTheQuicksortLeavesIt) {
    struct Shape {
        const char* name;
        int runs, maxRun;
        uint32_t distinct;
    } shapes[] = {
        {"one key", 1, 5000, 1},
        {"two keys in long stretches", 20, 3000, 2},
        {"few keys in long stretches", 200, 1500, 12},
        {"many keys in long stretches", 300, 900, 400},
        {"stretches of a few", 4000, 8, 30},
        {"single elements", 20000, 1, 50},
        {"distinct-ish keys", 5000, 2, 100000},
    };
    // One generator serves all shapes and trials, so each trial gets new keys; recreating it
    // inside the loop would repeat the same input six times.
    std::mt19937 random(20261217);
    for (const Shape& shape : shapes) {
        for (int trial = 0; trial < 6; ++trial) {
            SCOPED_TRACE(std::string(shape.name) + " #" + std::to_string(trial));
            const std::vector<uint32_t> keys = Stretches(random, shape.runs, shape.maxRun, shape.distinct);
            ASSERT_EQ(RunSortedPositions(keys), QuickSortedPositions(keys));
        }
    }
}

TEST(RunQuickSort, OrderedAndReversedStretchesAndTinyLists) {
    // An index lists its discs in order, each disc's records together; a sort by a column
    // collated other than numerically meets the stretches in a scrambled order.
    std::vector<std::vector<uint32_t>> cases = {{}, {7}, {2, 1}, {1, 1}, {3, 1, 2}, {1, 1, 1}};
    for (const int stretch : {1, 2, 3, 7, 64, 1333, 1334}) {
        std::vector<uint32_t> ascending, descending, scrambled;
        for (uint32_t disc = 0; disc < 150; ++disc) {
            ascending.insert(ascending.end(), static_cast<size_t>(stretch), disc);
            descending.insert(descending.end(), static_cast<size_t>(stretch), 149 - disc);
            // 37 and 150 share no factor, so each of the 150 keys turns up in exactly one stretch,
            // in the order 0, 37, 74, 111, 148, 35. Adding disc % 3 makes neighbouring stretches
            // differ in length.
            scrambled.insert(scrambled.end(), static_cast<size_t>(stretch + disc % 3), (disc * 37) % 150);
        }
        cases.push_back(ascending);
        cases.push_back(descending);
        cases.push_back(scrambled);
    }
    for (const std::vector<uint32_t>& keys : cases) {
        // The trace gives the number of keys, which helps tell which input failed, since the
        // assertion ends the test at the first mismatch.
        SCOPED_TRACE(keys.size());
        ASSERT_EQ(RunSortedPositions(keys), QuickSortedPositions(keys));
    }
}
