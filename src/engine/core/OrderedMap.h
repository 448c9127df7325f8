#pragma once
// Insertion-ordered containers: maps and sets that the game walks in the order things were added.

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace engine {

/// A map that iterates in insertion order, finds by hash in O(1) and never moves its entries:
/// a pointer or reference to a value stays valid until that entry is erased. Erasing keeps the
/// order of the rest; assigning to an existing key keeps its place.
template <class K, class V, class Hash = std::hash<K>, class Equal = std::equal_to<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = std::size_t;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;
    using reverse_iterator = typename std::list<value_type>::reverse_iterator;
    using const_reverse_iterator = typename std::list<value_type>::const_reverse_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) emplace(e.first, e.second);
    }
    OrderedMap(const OrderedMap& other) : entries_(other.entries_) { Reindex(); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) *this = OrderedMap(other);  // list assignment would assign const keys
        return *this;
    }
    // Moving keeps the list nodes, so the index still points at the right entries.
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    size_type size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        index_.clear();
        entries_.clear();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_iterator cbegin() const { return entries_.cbegin(); }
    const_iterator cend() const { return entries_.cend(); }
    reverse_iterator rbegin() { return entries_.rbegin(); }
    reverse_iterator rend() { return entries_.rend(); }
    const_reverse_iterator rbegin() const { return entries_.rbegin(); }
    const_reverse_iterator rend() const { return entries_.rend(); }
    value_type& front() { return entries_.front(); }
    const value_type& front() const { return entries_.front(); }
    value_type& back() { return entries_.back(); }
    const value_type& back() const { return entries_.back(); }

    iterator find(const K& key) {
        auto it = index_.find(std::cref(key));
        return it == index_.end() ? entries_.end() : it->second;
    }
    const_iterator find(const K& key) const {
        auto it = index_.find(std::cref(key));
        return it == index_.end() ? entries_.end() : const_iterator(it->second);
    }
    bool contains(const K& key) const { return index_.contains(std::cref(key)); }
    size_type count(const K& key) const { return contains(key) ? 1 : 0; }
    /// The value under `key`, or null.
    V* Get(const K& key) {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    const V* Get(const K& key) const {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    V& at(const K& key) {
        if (V* v = Get(key)) return *v;
        throw std::out_of_range("OrderedMap::at: no such key");
    }
    const V& at(const K& key) const {
        if (const V* v = Get(key)) return *v;
        throw std::out_of_range("OrderedMap::at: no such key");
    }
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    /// Adds key and value at the end unless the key is present; the value is built only if added.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        if (auto it = find(key); it != end()) return {it, false};
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        auto last = std::prev(entries_.end());
        try {
            index_.emplace(std::cref(last->first), last);
        } catch (...) {
            entries_.pop_back();
            throw;
        }
        return {last, true};
    }
    template <class... Args>
    std::pair<iterator, bool> emplace(const K& key, Args&&... args) {
        return try_emplace(key, std::forward<Args>(args)...);
    }
    std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }
    /// Sets the value; a new key goes to the end, an existing one keeps its place.
    template <class M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto result = try_emplace(key, std::forward<M>(value));
        if (!result.second) result.first->second = std::forward<M>(value);
        return result;
    }

    /// Removes the entry and returns the one after it.
    iterator erase(const_iterator position) {
        index_.erase(std::cref(position->first));
        return entries_.erase(position);
    }
    iterator erase(iterator position) { return erase(const_iterator(position)); }
    size_type erase(const K& key) {
        auto it = find(key);
        if (it == end()) return 0;
        erase(it);
        return 1;
    }
    /// Moves an entry to the end of the order; nothing is copied and addresses stay.
    void MoveToBack(const K& key) {
        if (auto it = find(key); it != end()) entries_.splice(entries_.end(), entries_, it);
    }

    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    // The index refers to the keys inside the list nodes, so each key is stored once.
    struct RefHash {
        std::size_t operator()(std::reference_wrapper<const K> key) const { return Hash{}(key.get()); }
    };
    struct RefEqual {
        bool operator()(std::reference_wrapper<const K> a, std::reference_wrapper<const K> b) const {
            return Equal{}(a.get(), b.get());
        }
    };

    void Reindex() {
        index_.clear();
        index_.reserve(entries_.size());
        for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(std::cref(it->first), it);
    }

    std::list<value_type> entries_;
    std::unordered_map<std::reference_wrapper<const K>, iterator, RefHash, RefEqual> index_;
};

/// A set that iterates in insertion order, with O(1) membership.
template <class K, class Hash = std::hash<K>, class Equal = std::equal_to<K>>
class OrderedSet {
    struct Nothing {
        bool operator==(const Nothing&) const = default;
    };
    using Map = OrderedMap<K, Nothing, Hash, Equal>;

public:
    /// Walks the keys in insertion order.
    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = K;
        using difference_type = std::ptrdiff_t;
        using pointer = const K*;
        using reference = const K&;

        const_iterator() = default;
        explicit const_iterator(typename Map::const_iterator it) : it_(it) {}
        const K& operator*() const { return it_->first; }
        const K* operator->() const { return &it_->first; }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(it_++); }
        const_iterator& operator--() {
            --it_;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(it_--); }
        bool operator==(const const_iterator&) const = default;

    private:
        friend class OrderedSet;
        typename Map::const_iterator it_;
    };
    using iterator = const_iterator;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<K> keys) {
        for (const K& k : keys) insert(k);
    }

    std::size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    void clear() { map_.clear(); }
    const_iterator begin() const { return const_iterator(map_.begin()); }
    const_iterator end() const { return const_iterator(map_.end()); }
    const K& front() const { return map_.front().first; }
    const K& back() const { return map_.back().first; }

    bool contains(const K& key) const { return map_.contains(key); }
    const_iterator find(const K& key) const { return const_iterator(map_.find(key)); }
    /// Adds the key at the end; false when it was already present.
    bool insert(const K& key) { return map_.try_emplace(key).second; }
    std::size_t erase(const K& key) { return map_.erase(key); }
    const_iterator erase(const_iterator position) { return const_iterator(map_.erase(position.it_)); }

    bool operator==(const OrderedSet& other) const { return map_ == other.map_; }

private:
    Map map_;
};

}  // namespace engine
