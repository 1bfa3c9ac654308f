// The process-wide JSON value type. Objects keep their members in the order they were read or
// added, like nlohmann's ordered_map, but a member is found through a hash index once the object
// outgrows a short linear scan: reading an object of n members costs O(n), not O(n^2).
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json/JsonFwd.h"

namespace Platform::Json {

// Keeps the members in one vector and answers key lookups through Position, which scans that
// vector while it is small and otherwise goes through a multimap from key hash to vector position.
// Insertion and erasure change items_ first and then call Indexed or Reindex, so the two fields
// agree again before the call returns. A key occurs at most once because the inserting methods
// look it up before adding. The interface follows what nlohmann::basic_json expects of an object
// type, including a comparator parameter that is accepted and left unused.
template <class Key, class T, class IgnoredLess, class Allocator>
class IndexedObject {
    using Container = std::vector<std::pair<const Key, T>, Allocator>;

public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = typename Container::value_type;
    using size_type = typename Container::size_type;
    using difference_type = typename Container::difference_type;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using key_compare = std::equal_to<>;

    // Below this many members a scan is faster than hashing the key.
    static constexpr size_type IndexFrom = 16;

    IndexedObject() = default;
    template <class It>
    IndexedObject(It first, It last) {
        // Goes through insert, so of several items with the same key the first one is kept.
        for (; first != last; ++first) insert(value_type(*first));
    }
    IndexedObject(std::initializer_list<value_type> items) {
        for (const auto& item : items) insert(item);
    }

    iterator begin() noexcept { return items_.begin(); }
    iterator end() noexcept { return items_.end(); }
    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }
    const_iterator cbegin() const noexcept { return items_.cbegin(); }
    const_iterator cend() const noexcept { return items_.cend(); }
    size_type size() const noexcept { return items_.size(); }
    bool empty() const noexcept { return items_.empty(); }
    size_type max_size() const noexcept { return items_.max_size(); }
    void clear() noexcept {
        items_.clear();
        // Leftover entries would keep Position on the index and send it to slots that no longer
        // exist.
        index_.clear();
    }

    template <class K, class V>
    std::pair<iterator, bool> emplace(K&& key, V&& value) {
        // A key already present keeps its stored value; the false tells the caller that nothing
        // was added.
        if (const auto found = Position(key); found != npos) return {items_.begin() + difference_type(found), false};
        // Hashed before the key is forwarded, since emplace_back may move the string away.
        const auto hash = Hash(key);
        items_.emplace_back(std::forward<K>(key), std::forward<V>(value));
        Indexed(hash, items_.size() - 1);
        return {std::prev(items_.end()), true};
    }
    std::pair<iterator, bool> insert(value_type&& item) { return emplace(item.first, std::move(item.second)); }
    std::pair<iterator, bool> insert(const value_type& item) {
        if (const auto found = Position(item.first); found != npos)
            return {items_.begin() + difference_type(found), false};
        items_.push_back(item);
        Indexed(Hash(item.first), items_.size() - 1);
        return {std::prev(items_.end()), true};
    }
    template <class It>
    void insert(It first, It last) {
        for (; first != last; ++first) insert(*first);
    }

    template <class K>
    T& operator[](K&& key) {
        // A missing key is added with a default-constructed T. The reference holds until a later
        // insertion reallocates the vector or an erase shifts the members.
        return emplace(std::forward<K>(key), T{}).first->second;
    }
    template <class K>
    const T& operator[](K&& key) const {
        // A const object cannot gain a member, so a missing key throws here instead of being
        // added.
        return at(key);
    }
    template <class K>
    T& at(const K& key) {
        const auto found = Position(key);
        if (found == npos) throw std::out_of_range("key not found");
        return items_[found].second;
    }
    template <class K>
    const T& at(const K& key) const {
        // The other overload changes nothing in the object, so the cast merely shares its lookup.
        return const_cast<IndexedObject*>(this)->at(key);
    }

    template <class K>
    iterator find(const K& key) {
        const auto found = Position(key);
        return found == npos ? items_.end() : items_.begin() + difference_type(found);
    }
    template <class K>
    const_iterator find(const K& key) const {
        const auto found = Position(key);
        return found == npos ? items_.end() : items_.begin() + difference_type(found);
    }
    template <class K>
    size_type count(const K& key) const {
        return Position(key) == npos ? 0 : 1;
    }

    // Iterators are kept out of this overload, so that erase(it) removes a position and is not
    // taken for a key.
    template <class K, std::enable_if_t<!std::is_convertible_v<K, const_iterator>, int> = 0>
    size_type erase(const K& key) {
        const auto found = Position(key);
        if (found == npos) return 0;
        erase(items_.begin() + difference_type(found));
        return 1;
    }
    iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(iterator first, iterator last) {
        // Erasing [1, 3) from A B C D E gives from = 1 and removed = 2: slot 1 takes D, slot 2
        // takes E, and the resize to 3 drops the two moved-from slots at the end.
        const auto from = size_type(first - items_.begin());
        const auto removed = size_type(last - first);
        if (removed == 0) return first;
        // The members are pairs with a const key, so they cannot be move-assigned: rebuild each
        // slot in place from the member behind the gap.
        for (size_type at = from; at + removed < items_.size(); ++at) {
            items_[at].~value_type();
            new (&items_[at]) value_type(std::move(items_[at + removed]));
        }
        items_.resize(items_.size() - removed);
        // Members behind the gap have new positions, so the index is rebuilt, or dropped if fewer
        // than IndexFrom members remain.
        Reindex();
        return items_.begin() + difference_type(from);
    }

    // Compares the vectors, so order counts: {a:1, b:2} differs from {b:2, a:1}.
    friend bool operator==(const IndexedObject& a, const IndexedObject& b) { return a.items_ == b.items_; }
    friend bool operator<(const IndexedObject& a, const IndexedObject& b) { return a.items_ < b.items_; }

private:
    static constexpr size_type npos = size_type(-1);

    static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    size_type Position(std::string_view key) const {
        if (index_.empty()) {
            for (size_type at = 0; at < items_.size(); ++at)
                if (items_[at].first == key) return at;
            return npos;
        }
        // Different keys can share a hash, so the candidates are also compared by their stored
        // key.
        const auto [first, last] = index_.equal_range(Hash(key));
        for (auto it = first; it != last; ++it)
            if (items_[it->second].first == key) return it->second;
        return npos;
    }
    // Expects the new member to be in items_ already. The 15th member still leaves the index
    // empty, the 16th makes Reindex enter all 16, and later ones add a single entry.
    void Indexed(std::size_t hash, size_type position) {
        if (!index_.empty()) index_.emplace(hash, position);
        else if (items_.size() >= IndexFrom) Reindex();
    }
    // Leaves index_ either complete or empty; an empty index is what makes Position scan.
    void Reindex() {
        index_.clear();
        if (items_.size() < IndexFrom) return;
        index_.reserve(items_.size());
        for (size_type at = 0; at < items_.size(); ++at) index_.emplace(Hash(items_[at].first), at);
    }

    Container items_;
    // key hash -> position in items_; empty while the object is small.
    std::unordered_multimap<std::size_t, size_type> index_;
};

}  // namespace Platform::Json
