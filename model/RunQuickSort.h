#pragma once
// The catalogue's quicksort of a list by small integer keys, worked out over runs of equal keys.
//
// A search sorts its results by a column whose values repeat in long stretches (an index lists
// each disc's records together), so the keys in list order form few runs. The quicksort moves a
// run's elements in lockstep: a stretch of elements below the pivot is passed over whole, and
// two stretches on opposite sides swap element by element, which lays each down reversed. Done
// run by run, a partition costs the number of runs it meets rather than the number of elements,
// and a run of equal keys always ends in the same fixed order, written out directly. The answer
// is exactly the order CatalogueQuickSort leaves, equal keys included.

#include "model/QuickSort.h"
#include "platform/LargeMemory.h"

#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

// Consecutive elements of one key whose values count up or down by one: First, First + Step, ...
struct TKeyRun {
    uint32_t Key;
    uint32_t First;
    uint32_t Length;
    int32_t Step;
};

// The runs of a list, from its elements' keys and values in list order.
class TKeyRuns {
public:
    void Add(uint32_t key, uint32_t value) {
        if (!runs_.empty() && runs_.back().Key == key && runs_.back().First + runs_.back().Length == value)
            ++runs_.back().Length;
        else
            runs_.push_back({key, value, 1, 1});
    }
    TLargeVector<TKeyRun>& Runs() { return runs_; }

private:
    // As many as the elements when no key repeats: large memory.
    TLargeVector<TKeyRun> runs_;
};

namespace run_quick_sort_detail {

// One partition of a list of runs: the runs of places 0..J and I..count-1 after it, and the
// value it leaves at place J + 1 when the two ends met on one element (-1 otherwise).
struct TPartition {
    std::vector<TKeyRun> Left, Right;
    int64_t I, J;
    int64_t Middle;
};
TPartition Partition(std::span<const TKeyRun> runs, int64_t count);

// Below this many elements, or with runs this short on average, the elements are sorted one by one.
constexpr int64_t kElementSortBelow = 48;
constexpr int64_t kShortRunLength = 6;

template <typename Out>
void Put(Out out, int64_t place, int64_t value) {
    out[place] = typename std::iterator_traits<Out>::value_type{static_cast<uint32_t>(value)};
}

// A run of equal keys: every partition reverses it and halves it, the middle element of an odd
// length staying in place between the halves.
template <typename Out>
void WriteEqualRun(int64_t first, int64_t step, int64_t length, Out out) {
    while (length > 1) {
        const int64_t half = length / 2;
        WriteEqualRun(first + step * (length - 1), -step, half, out);
        if (length % 2) Put(out, half, first + step * half);
        out += length - half;
        first += step * (half - 1);
        step = -step;
        length = half;
    }
    if (length == 1) Put(out, 0, first);
}

template <typename Out>
void SortElements(std::span<const TKeyRun> runs, int64_t count, Out out) {
    struct TElement {
        uint32_t key;
        uint32_t value;
    };
    TLargeVector<TElement> elements;
    elements.reserve(static_cast<size_t>(count));
    for (const TKeyRun& run : runs)
        for (int64_t k = 0; k < run.Length; ++k)
            elements.push_back({run.Key, static_cast<uint32_t>(run.First + run.Step * k)});
    CatalogueQuickSort(
        elements, 0, static_cast<int>(count) - 1, [](const TElement& e) { return e.key; },
        [](uint32_t a, uint32_t b) { return a < b ? -1 : (a > b ? 1 : 0); });
    for (int64_t i = 0; i < count; ++i) Put(out, i, elements[static_cast<size_t>(i)].value);
}

// As the quicksort does, the lower part is sorted by a call and the upper one in the loop, so
// that the calls nest no deeper than the quicksort's own.
template <typename Out>
void SortRuns(std::span<const TKeyRun> runs, int64_t count, Out out) {
    std::vector<TKeyRun> upper;  // the runs being sorted, once they are an upper part
    for (;;) {
        if (count <= 0) return;
        if (runs.size() == 1) return WriteEqualRun(runs[0].First, runs[0].Step, count, out);
        if (count < kElementSortBelow || static_cast<int64_t>(runs.size()) * kShortRunLength > count)
            return SortElements(runs, count, out);
        TPartition parts = Partition(runs, count);
        if (parts.Middle >= 0) Put(out, parts.J + 1, parts.Middle);
        SortRuns(std::span<const TKeyRun>(parts.Left), parts.J + 1, out);
        upper = std::move(parts.Right);
        runs = upper;
        count -= parts.I;
        out += parts.I;
    }
}

}  // namespace run_quick_sort_detail

// Writes to out[i] (i < count) the value of the element that CatalogueQuickSort, comparing the
// keys as numbers, leaves at place i of the list the runs make up, `count` elements in all.
template <typename Out>
void CatalogueQuickSortRuns(std::span<const TKeyRun> runs, Out out, size_t count) {
    run_quick_sort_detail::SortRuns(runs, static_cast<int64_t>(count), out);
}

// The same for a list given by its keys: order[i] is the position in `keys` of the element the
// quicksort leaves at position i.
void CatalogueQuickSortOrder(std::span<const uint32_t> keys, std::span<uint32_t> order);
