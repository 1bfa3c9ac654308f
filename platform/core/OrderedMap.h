// A dictionary that keeps insertion order (iteration, Keys, Values) with O(1) look-up.
// Adding a present key throws DuplicateKeyException; reading a missing key throws
// KeyNotFoundException. Iterators detect adds and removes made after they were taken and throw
// CollectionModifiedException instead of reading freed memory.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"

namespace Platform {

// Keeps the entries in a linked list, which fixes their order, and an index from each key to its
// list node, which makes look-up fast. The two must hold the same keys, so additions go through
// Append and removals erase from both. List nodes do not move, so a reference or pointer to a
// value lasts until its own entry is removed. Each add, remove or clear raises version_, which
// iterators compare with the number they saw when taken; replacing a value does not.
template <typename K, typename V, typename Hash = std::hash<K>, typename KeyEqual = std::equal_to<K>>
class OrderedMap {
    using Entries = std::list<std::pair<const K, V>>;

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;

    template <bool Const>
    class Iterator {
        using Base = std::conditional_t<Const, typename Entries::const_iterator, typename Entries::iterator>;
        using Owner = std::conditional_t<Const, const OrderedMap, OrderedMap>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const K, V>;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iterator() = default;
        Iterator(Owner* owner, Base it) : owner_(owner), it_(it), version_(owner->version_) {}
        // Hands over the version already held instead of reading the current one, so an outdated
        // iterator stays outdated after conversion.
        operator Iterator<true>() const requires(!Const) { return Iterator<true>(owner_, it_, version_); }

        // The check must come before it_ is touched, because a removed entry's node has been
        // freed.
        reference operator*() const { Check(); return *it_; }
        pointer operator->() const { Check(); return &*it_; }
        Iterator& operator++() { Check(); ++it_; return *this; }
        Iterator operator++(int) { Iterator copy = *this; ++*this; return copy; }
        // Compares positions only and never throws. In a range-for whose body removes an entry,
        // the following ++ throws before this comparison is reached.
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.it_ == b.it_; }

    private:
        friend class OrderedMap;
        // Iterator<false> needs this to reach the private constructor of Iterator<true> in its
        // conversion.
        template <bool>
        friend class Iterator;
        Iterator(Owner* owner, Base it, std::uint64_t version) : owner_(owner), it_(it), version_(version) {}
        void Check() const {
            // A default-constructed iterator has no owner and passes the check, but it must not be
            // dereferenced.
            if (owner_ && owner_->version_ != version_) throw CollectionModifiedException();
        }
        Owner* owner_ = nullptr;
        Base it_{};
        std::uint64_t version_ = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        // A key repeated in the list makes Add throw, so the construction fails.
        for (const auto& item : items) Add(item.first, item.second);
    }
    // The index cannot be copied, since its iterators would point into the other map's list; it is
    // rebuilt over the copied nodes.
    OrderedMap(const OrderedMap& other) : entries_(other.entries_) { Reindex(); }
    // Moving a list hands over its nodes, so the iterators in the moved index stay valid and no
    // rebuild is needed.
    OrderedMap(OrderedMap&& other) noexcept : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
        // A moved-from container is only promised to be valid, not empty. Clear makes the source a
        // usable empty map and raises its version, so iterators taken from it throw.
        other.Clear();
    }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            entries_ = other.entries_;
            Reindex();
            ++version_;
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this != &other) {
            entries_ = std::move(other.entries_);
            index_ = std::move(other.index_);
            other.Clear();
            // Counts on from this map's own version instead of taking the other's, so iterators to
            // the replaced contents are detected.
            ++version_;
        }
        return *this;
    }

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    // Appends; throws DuplicateKeyException when the key is present.
    void Add(const K& key, V value) {
        if (index_.count(key)) throw DuplicateKeyException("An item with the same key has already been added.");
        Append(key, std::move(value));
    }
    // Adds at the end, or replaces the value in place (the position is kept), as an indexer set does.
    void Set(const K& key, V value) {
        auto found = index_.find(key);
        if (found != index_.end()) {
            // version_ stays as it is because no node is added or freed, so existing keys can be
            // set while iterating.
            found->second->second = std::move(value);
            return;
        }
        Append(key, std::move(value));
    }
    // False (and no change) when the key is present.
    bool TryAdd(const K& key, V value) {
        if (index_.count(key)) return false;
        Append(key, std::move(value));
        return true;
    }
    // The value, or the one default-constructed and appended for a missing key.
    V& GetOrAdd(const K& key) {
        auto found = index_.find(key);
        if (found != index_.end()) return found->second->second;
        Append(key, V{});
        // Append puts the new entry last, so back() is the one just added.
        return entries_.back().second;
    }

    // Throws KeyNotFoundException for a missing key.
    V& At(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) throw KeyNotFoundException();
        return found->second->second;
    }
    // The cast only shares the look-up: the non-const At changes nothing, and the result is const
    // again on return.
    const V& At(const K& key) const { return const_cast<OrderedMap*>(this)->At(key); }
    // Reads only, like At (a missing key throws); write with Set or GetOrAdd.
    V& operator[](const K& key) { return At(key); }
    const V& operator[](const K& key) const { return At(key); }

    // Copies the value out; on false, value keeps what it held.
    bool TryGetValue(const K& key, V& value) const {
        auto found = index_.find(key);
        if (found == index_.end()) return false;
        value = found->second->second;
        return true;
    }
    // Pointer to the value, or null.
    V* Find(const K& key) {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &found->second->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
    // Walks the whole list, so it takes O(n), unlike ContainsKey.
    bool ContainsValue(const V& value) const {
        for (const auto& e : entries_)
            if (e.second == value) return true;
        return false;
    }

    // False when the key was not present.
    bool Remove(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return false;
        entries_.erase(found->second);
        // Erases by iterator, not by key, because key may refer to the entry freed on the line
        // before, as in Remove(it->first).
        index_.erase(found);
        ++version_;
        return true;
    }
    bool Remove(const K& key, V& removed) {
        auto found = index_.find(key);
        if (found == index_.end()) return false;
        // Has to happen before the erase, which destroys the value. When the key is missing,
        // removed is left untouched.
        removed = std::move(found->second->second);
        entries_.erase(found->second);
        index_.erase(found);
        ++version_;
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
        ++version_;
    }

    // Returns a copy, so a caller can loop over it and remove entries from the map meanwhile.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const auto& e : entries_) keys.push_back(e.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(entries_.size());
        for (const auto& e : entries_) values.push_back(e.second);
        return values;
    }
    // The entry at a position of the insertion order (O(n)); throws IndexOutOfRangeException.
    const value_type& ElementAt(std::size_t position) const {
        // position is unsigned, so one bound is enough; on an empty map even 0 throws.
        if (position >= entries_.size()) throw IndexOutOfRangeException();
        return *std::next(entries_.begin(), static_cast<std::ptrdiff_t>(position));
    }

    iterator begin() { return iterator(this, entries_.begin()); }
    iterator end() { return iterator(this, entries_.end()); }
    const_iterator begin() const { return const_iterator(this, entries_.cbegin()); }
    const_iterator end() const { return const_iterator(this, entries_.cend()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // Same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    void Append(const K& key, V value) {
        // The key must be absent, which the callers check first. For a present key, index_.emplace
        // would keep the old node and the new list entry could not be found by key.
        entries_.emplace_back(key, std::move(value));
        index_.emplace(key, std::prev(entries_.end()));
        ++version_;
    }
    void Reindex() {
        index_.clear();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
    }

    Entries entries_;
    std::unordered_map<K, typename Entries::iterator, Hash, KeyEqual> index_;
    std::uint64_t version_ = 0;
};

}  // namespace Platform
