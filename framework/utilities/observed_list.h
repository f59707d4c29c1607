// A list that announces its changes: Updated after every change of its length or order, Changed
// with the index after an element is written in place.
#pragma once

#include <platform/core/event.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace framework {

template <class T>
class ObservedList {
public:
    // Handlers run synchronously, after the change, in the order they were added. An index,
    // insert or range outside the list changes nothing and announces nothing.
    tp::Event<int32_t> Changed;
    tp::Event<> Updated;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Reading announces nothing; nullptr outside the list.
    const T* At(int32_t index) const { return inRange(index) ? &items_[index_(index)] : nullptr; }
    bool Set(int32_t index, T item) {
        if (!inRange(index))
            return false;
        items_[index_(index)] = std::move(item);
        Changed.raise(index);
        return true;
    }

    void Add(T item) {
        items_.push_back(std::move(item));
        Updated.raise();
    }
    // Announces even when nothing matched.
    bool Remove(const T& item) {
        const auto it = std::find(items_.begin(), items_.end(), item);
        const bool found = it != items_.end();
        if (found)
            items_.erase(it);
        Updated.raise();
        return found;
    }
    template <class Range>
    void AddRange(const Range& range) {
        items_.insert(items_.end(), std::begin(range), std::end(range));
        Updated.raise();
    }
    bool RemoveRange(int32_t index, int32_t count) {
        if (index < 0 || count < 0 || static_cast<int64_t>(index) + count > Count())
            return false;
        const auto first = items_.begin() + index;
        items_.erase(first, first + count);
        Updated.raise();
        return true;
    }
    void Clear() {
        items_.clear();
        Updated.raise();
    }
    bool Insert(int32_t index, T item) {
        if (index < 0 || index > Count())
            return false;
        items_.insert(items_.begin() + index, std::move(item));
        Updated.raise();
        return true;
    }
    template <class Range>
    bool InsertRange(int32_t index, const Range& range) {
        if (index < 0 || index > Count())
            return false;
        items_.insert(items_.begin() + index, std::begin(range), std::end(range));
        Updated.raise();
        return true;
    }
    // The number removed; announces even when it is 0.
    template <class Predicate>
    int32_t RemoveAll(Predicate match) {
        const auto removed = std::erase_if(items_, match);
        Updated.raise();
        return static_cast<int32_t>(removed);
    }

private:
    bool inRange(int32_t index) const { return index >= 0 && index < Count(); }
    static size_t index_(int32_t index) { return static_cast<size_t>(index); }

    std::vector<T> items_;
};

} // namespace framework
