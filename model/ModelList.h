#pragma once
// What the owning model lists share: room made before an entry is taken, and moving an entry so
// that it ends up at another position with the others keeping their order.

#include <memory>
#include <vector>

// Makes room for one more entry before the list takes it, so that taking it cannot fail and
// leave the entry owned by no one. The room grows by half again when it runs out: growing by
// one entry at a time made loading a category of 200,000 programs take minutes.
template <typename T, typename Allocator>
void ReserveOneMore(std::vector<std::unique_ptr<T>, Allocator>& list) {
    if (list.size() < list.capacity()) return;
    list.reserve(list.size() + list.size() / 2 + 1);
}

// Both positions must be inside the list.
template <typename T, typename Allocator>
void MoveEntry(std::vector<std::unique_ptr<T>, Allocator>& list, int from, int to) {
    if (from == to) return;
    std::unique_ptr<T> entry = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(entry));
}

template <typename T, typename Allocator>
bool InRange(const std::vector<T, Allocator>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}
