#pragma once
// What the owning model lists share: growth by exactly one entry, and moving an entry so that it
// ends up at another position with the others keeping their order.

#include <memory>
#include <vector>

template <typename T>
void ReserveOneMore(std::vector<std::unique_ptr<T>>& list) {
    list.reserve(list.size() + 1);
}

// Both positions must be inside the list.
template <typename T>
void MoveEntry(std::vector<std::unique_ptr<T>>& list, int from, int to) {
    if (from == to) return;
    std::unique_ptr<T> entry = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(entry));
}

template <typename T>
bool InRange(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}
