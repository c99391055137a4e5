#pragma once
// A clipboard stack of the job editor: at most 20 entries; pushing onto a full stack drops the
// oldest entry.
#include <QList>

template <typename T>
class ClipStack {
public:
    static constexpr int kCapacity = 20;

    void push(const T &entry) {
        if (entries_.size() == kCapacity)
            entries_.removeFirst();
        entries_.append(entry);
    }
    // The top entry, removed from the stack. The stack must not be empty.
    T pop() { return entries_.takeLast(); }
    const T &top() const { return entries_.last(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    int size() const { return int(entries_.size()); }
    // Index of the top entry, -1 when empty (the editor's TmpGyBak / TmpKoBak).
    int topIndex() const { return size() - 1; }
    void clear() { entries_.clear(); }

private:
    QList<T> entries_;
};
