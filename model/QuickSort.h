#pragma once
// The quicksort of the catalogue's lists: the same comparisons in the same order as the list
// sort the catalogue has always used, so that entries with equal keys end up exactly where that
// algorithm leaves them (it also swaps equal entries).

#include <cstddef>
#include <utility>
#include <vector>

// Sorts items[L..R] by their keys; compare(a, b) answers below, at or above zero.
template <typename Items, typename KeyOf, typename Compare>
void CatalogueQuickSort(Items& items, int L, int R, KeyOf keyOf, Compare compare) {
    int I;
    do {
        I = L;
        int J = R;
        const auto P = keyOf(items[static_cast<size_t>((L + R) >> 1)]);
        do {
            while (compare(keyOf(items[static_cast<size_t>(I)]), P) < 0) ++I;
            while (compare(keyOf(items[static_cast<size_t>(J)]), P) > 0) --J;
            if (I <= J) {
                std::swap(items[static_cast<size_t>(I)], items[static_cast<size_t>(J)]);
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J) CatalogueQuickSort(items, L, J, keyOf, compare);
        L = I;
    } while (I < R);
}
