#pragma once
// A small map that keeps its keys in the order they were first added: the win groups of a spin are walked and
// presented in that order. Lookups are linear; a spin has a few dozen wins at most.

#include <cstddef>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedDic {
public:
    using Entry = std::pair<K, V>;

    // The value under `key`, or null.
    V* Find(const K& key) {
        for (auto& entry : entries_) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<OrderedDic*>(this)->Find(key); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    // The value under `key`, added at the end (value-initialised) when missing.
    V& operator[](const K& key) {
        if (V* found = Find(key)) return *found;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }

    void Clear() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};
