#include "model/RunQuickSort.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

using TRun = TKeyRun;
using TRuns = std::vector<TRun>;

int64_t At(const TRun& run, int64_t k) { return run.First + run.Step * k; }
// `count` elements from the k-th on, in their order in the run; and back to front.
TRun Part(const TRun& run, int64_t k, int64_t count) {
    return {run.Key, static_cast<uint32_t>(At(run, k)), static_cast<uint32_t>(count), run.Step};
}
TRun ReversedPart(const TRun& run, int64_t k, int64_t count) {
    return {run.Key, static_cast<uint32_t>(At(run, k + count - 1)), static_cast<uint32_t>(count), -run.Step};
}

// `before` and `after` joined into one run, when they hold one key and consecutive values.
bool Join(const TRun& before, const TRun& after, TRun& joined) {
    if (before.Key != after.Key) return false;
    const int64_t step = int64_t{after.First} - At(before, before.Length - 1);
    if ((step != 1 && step != -1) || (before.Length > 1 && before.Step != step) ||
        (after.Length > 1 && after.Step != step))
        return false;
    joined = {before.Key, before.First, before.Length + after.Length, static_cast<int32_t>(step)};
    return true;
}

// The pieces one run is swapped across in several turns come out next to each other: they are
// joined again, so that a partition does not leave more runs behind than it met.
void AppendRun(TRuns& runs, const TRun& run) {
    if (run.Length == 0) return;
    if (runs.empty() || !Join(runs.back(), run, runs.back())) runs.push_back(run);
}

// For runs laid down from the top place downwards.
void PrependRun(TRuns& runs, const TRun& run) {
    if (run.Length == 0) return;
    if (runs.empty() || !Join(run, runs.back(), runs.back())) runs.push_back(run);
}

}  // namespace

namespace run_quick_sort_detail {

TPartition Partition(std::span<const TKeyRun> runs, int64_t count) {
    uint32_t pivot = 0;
    for (int64_t place = (count - 1) >> 1, r = 0;; place -= runs[static_cast<size_t>(r++)].Length) {
        if (place < runs[static_cast<size_t>(r)].Length) {
            pivot = runs[static_cast<size_t>(r)].Key;
            break;
        }
    }
    // Elements I..J are untouched; front and back are the runs holding I and J, with fronts and
    // backs of them already passed or swapped. Places below I are laid down in `left`, places above
    // J in `right`, the latter from the top down.
    TRuns left, right;
    int64_t I = 0, J = count - 1;
    size_t front = 0, back = runs.size() - 1;
    int64_t frontTaken = 0, backTaken = 0;
    auto frontLeft = [&] { return front == back ? J - I + 1 : runs[front].Length - frontTaken; };
    auto backLeft = [&] { return front == back ? J - I + 1 : runs[back].Length - backTaken; };
    auto takeFront = [&](int64_t n) {
        I += n;
        if ((frontTaken += n) == runs[front].Length && I <= J) ++front, frontTaken = 0;
    };
    auto takeBack = [&](int64_t n) {
        J -= n;
        if ((backTaken += n) == runs[back].Length && I <= J) --back, backTaken = 0;
    };
    int64_t middle = -1;  // the one element an odd meeting leaves in place
    do {
        // Past a stretch below the pivot; once nothing is left, the scan stops on the element
        // last swapped above J, which is not below it.
        while (I <= J && runs[front].Key < pivot) {
            const int64_t n = frontLeft();
            AppendRun(left, Part(runs[front], frontTaken, n));
            takeFront(n);
        }
        while (I <= J && runs[back].Key > pivot) {
            const int64_t n = backLeft();
            PrependRun(right, Part(runs[back], runs[back].Length - backTaken - n, n));
            takeBack(n);
        }
        if (I > J) break;
        if (front == back) {
            // Both ends in one run, whose keys are the pivot's: swapped inward until they cross.
            const int64_t n = J - I + 1, swaps = (J - I) / 2 + 1, lower = n - swaps;
            const TRun reversed = ReversedPart(runs[front], frontTaken, n);
            AppendRun(left, Part(reversed, 0, lower));
            if (n % 2) middle = At(reversed, lower);
            PrependRun(right, Part(reversed, n - lower, lower));
            I += swaps;
            J -= swaps;
            break;
        }
        const int64_t n = std::min(frontLeft(), backLeft());
        AppendRun(left, ReversedPart(runs[back], runs[back].Length - backTaken - n, n));
        PrependRun(right, ReversedPart(runs[front], frontTaken, n));
        takeFront(n);
        takeBack(n);
    } while (I <= J);
    std::reverse(right.begin(), right.end());
    return {std::move(left), std::move(right), I, J, middle};
}

}  // namespace run_quick_sort_detail

void CatalogueQuickSortOrder(std::span<const uint32_t> keys, std::span<uint32_t> order) {
    TKeyRuns runs;
    for (size_t i = 0; i < keys.size(); ++i) runs.Add(keys[i], static_cast<uint32_t>(i));
    CatalogueQuickSortRuns(runs.Runs(), order.begin(), order.size());
}
