// A read-only snapshot of entities (a group's or a context's members at one moment), typed for
// the caller. It shares the owner's cached array: taking it allocates only after the owner
// changed, and the snapshot stays valid while the owner changes on.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace Platform::Ecs {

class Entity;

template <typename TEntity = Entity>
class EntityList {
public:
    using Items = std::vector<Entity*>;

    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TEntity*;
        using difference_type = std::ptrdiff_t;
        using pointer = TEntity**;
        using reference = TEntity*;

        iterator() = default;
        explicit iterator(Items::const_iterator it) : it_(it) {}
        TEntity* operator*() const { return static_cast<TEntity*>(*it_); }
        iterator& operator++() { ++it_; return *this; }
        iterator operator++(int) { iterator t = *this; ++it_; return t; }
        iterator& operator--() { --it_; return *this; }
        difference_type operator-(const iterator& o) const { return it_ - o.it_; }
        iterator operator+(difference_type n) const { return iterator(it_ + n); }
        friend bool operator==(const iterator&, const iterator&) = default;

    private:
        Items::const_iterator it_{};
    };

    EntityList() : items_(std::make_shared<const Items>()) {}
    explicit EntityList(std::shared_ptr<const Items> items) : items_(std::move(items)) {}

    std::size_t size() const { return items_->size(); }
    bool empty() const { return items_->empty(); }
    TEntity* operator[](std::size_t i) const { return static_cast<TEntity*>((*items_)[i]); }
    iterator begin() const { return iterator(items_->cbegin()); }
    iterator end() const { return iterator(items_->cend()); }
    std::vector<TEntity*> ToVector() const { return std::vector<TEntity*>(begin(), end()); }

private:
    std::shared_ptr<const Items> items_;
};

}  // namespace Platform::Ecs
