#pragma once
// A small map that keeps its entries in insertion order, as the game's maps are written
// to JSON and walked in that order. A key that is set again keeps its place; a removed
// key leaves the others in order. Lookups are linear: meant for maps of tens of entries.
#include <algorithm>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    void reserve(size_t n) { entries_.reserve(n); }

    iterator find(const K& key) {
        return std::find_if(begin(), end(), [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(begin(), end(), [&](const value_type& e) { return e.first == key; });
    }
    bool contains(const K& key) const { return find(key) != end(); }
    size_t count(const K& key) const { return contains(key) ? 1 : 0; }

    // The value of the key, appended with a default value when missing.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != end()) return it->second;
        return entries_.emplace_back(key, V{}).second;
    }
    // Adds the entry unless the key is present; true when added.
    bool try_emplace(const K& key, V value) {
        if (contains(key)) return false;
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    // Replaces the value in place, or appends the entry.
    void insert_or_assign(const K& key, V value) { (*this)[key] = std::move(value); }
    size_t erase(const K& key) {
        auto it = find(key);
        if (it == end()) return 0;
        entries_.erase(it);
        return 1;
    }
    // Null when missing.
    V* Get(const K& key) {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    const V* Get(const K& key) const {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    bool TryGetValue(const K& key, V& out) const {
        const V* v = Get(key);
        if (v) out = *v;
        return v != nullptr;
    }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> entries_;
};
