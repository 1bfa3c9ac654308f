// The live set of a multi-value index key: entities in the order they got the key. The index
// changes it as the context changes; an iterator used after such a change raises
// CollectionModifiedException instead of reading stale memory (copy with ToVector() first when
// the loop itself changes the key's entities, e.g. destroys them).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/core/Exceptions.h"

namespace Platform::Ecs {

template <typename TEntity>
class EntitySet {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TEntity*;
        using difference_type = std::ptrdiff_t;
        using pointer = TEntity**;
        using reference = TEntity*;

        iterator() = default;
        iterator(const EntitySet* set, std::size_t i) : set_(set), i_(i), version_(set->version_) {}
        TEntity* operator*() const {
            Check();
            return set_->items_[i_];
        }
        iterator& operator++() {
            Check();
            ++i_;
            return *this;
        }
        iterator operator++(int) {
            iterator t = *this;
            ++*this;
            return t;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.set_ == b.set_ && a.i_ == b.i_; }

    private:
        void Check() const {
            if (set_->version_ != version_) throw Platform::CollectionModifiedException();
        }
        const EntitySet* set_ = nullptr;
        std::size_t i_ = 0;
        std::uint64_t version_ = 0;
    };

    std::size_t size() const { return items_.size(); }
    std::size_t Count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool Contains(const TEntity* entity) const { return std::find(items_.begin(), items_.end(), entity) != items_.end(); }
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, items_.size()); }
    const std::vector<TEntity*>& ToVector() const { return items_; }

    // Used by the index. False when already present / absent.
    bool Add(TEntity* entity) {
        if (Contains(entity)) return false;
        items_.push_back(entity);
        ++version_;
        return true;
    }
    bool Remove(const TEntity* entity) {
        auto it = std::find(items_.begin(), items_.end(), entity);
        if (it == items_.end()) return false;
        items_.erase(it);
        ++version_;
        return true;
    }
    void Clear() {
        if (items_.empty()) return;
        items_.clear();
        ++version_;
    }

private:
    std::vector<TEntity*> items_;
    std::uint64_t version_ = 0;
};

}  // namespace Platform::Ecs
