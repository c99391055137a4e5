#pragma once
// Jobs and items are held in fixed arrays of slots; these move whole records between them.
#include <algorithm>
#include <utility>

namespace slotarray {

// Moves the entry at from to to; the entries in between shift by one place.
template <typename Array>
void moveEntry(Array &entries, int from, int to) {
    auto moved = entries[from];
    if (from < to)
        std::move(entries.begin() + from + 1, entries.begin() + to + 1, entries.begin() + from);
    else
        std::move_backward(entries.begin() + to, entries.begin() + from, entries.begin() + from + 1);
    entries[to] = std::move(moved);
}

// Removes the entry at index; the following entries move up and the freed last slot keeps a copy
// of the entry that was last.
template <typename Array>
void removeEntry(Array &entries, int index, int count) {
    std::copy(entries.begin() + index + 1, entries.begin() + count, entries.begin() + index);
}

// Inserts entry before index; the following entries move down (count < size).
template <typename Array, typename T>
void insertEntry(Array &entries, int index, int count, const T &entry) {
    std::copy_backward(entries.begin() + index, entries.begin() + count, entries.begin() + count + 1);
    entries[index] = entry;
}

} // namespace slotarray
