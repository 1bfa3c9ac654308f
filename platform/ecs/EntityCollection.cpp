/*
 * Keeps members in joining order in items_ and, by entity slot, their place in that list in
 * positions_. Removal leaves a null hole so that the other positions stay valid, and Compact
 * closes the holes once they outweigh the members. Changes in membership mark the cached snapshot
 * stale, and the next Snapshot call rebuilds it.
 */
#include "platform/ecs/EntityCollection.h"

namespace Platform::Ecs {

bool EntityCollection::Add(Entity& entity) {
    const auto s = static_cast<std::size_t>(entity.slot());
    // Slots not seen before start as -1: slot 5 in a new collection grows the table to six
    // entries.
    if (s >= positions_.size()) positions_.resize(s + 1, -1);
    if (positions_[s] >= 0) return false;
    positions_[s] = static_cast<int>(items_.size());
    items_.push_back(&entity);
    ++count_;
    cacheValid_ = false;
    return true;
}

bool EntityCollection::Remove(Entity& entity) {
    const auto s = static_cast<std::size_t>(entity.slot());
    if (s >= positions_.size() || positions_[s] < 0) return false;
    items_[static_cast<std::size_t>(positions_[s])] = nullptr;
    positions_[s] = -1;
    --count_;
    ++holes_;
    cacheValid_ = false;
    if (count_ == 0) {
        // Only holes are left and their positions are -1 already, so the list can be dropped
        // without compacting.
        items_.clear();
        holes_ = 0;
    } else if (holes_ > 16 && static_cast<std::size_t>(holes_) * 2 > items_.size()) {
        // At least 17 holes and more than half the list are needed: with 40 entries, the 21st hole
        // triggers it (42 > 40) and 19 members remain.
        Compact();
    }
    return true;
}

Entity* EntityCollection::First() const {
    for (Entity* e : items_)
        if (e != nullptr) return e;
    return nullptr;
}

std::shared_ptr<const std::vector<Entity*>> EntityCollection::Snapshot() const {
    if (!cacheValid_) {
        // Refill in place when no snapshot is held outside; a held one must stay as it was.
        if (!cache_ || cache_.use_count() > 1) {
            cache_ = std::make_shared<std::vector<Entity*>>();
        } else {
            cache_->clear();
        }
        cache_->reserve(static_cast<std::size_t>(count_));
        ForEach([this](Entity* e) { cache_->push_back(e); });
        cacheValid_ = true;
    }
    return cache_;
}

void EntityCollection::CopyTo(std::vector<Entity*>& buffer) const {
    buffer.clear();
    buffer.reserve(static_cast<std::size_t>(count_));
    ForEach([&buffer](Entity* e) { buffer.push_back(e); });
}

void EntityCollection::Clear() {
    // Must run before items_ is cleared, since the members supply the slots to reset.
    ForEach([this](Entity* e) { positions_[static_cast<std::size_t>(e->slot())] = -1; });
    items_.clear();
    count_ = 0;
    holes_ = 0;
    cacheValid_ = false;
}

void EntityCollection::Compact() {
    std::size_t w = 0;
    for (Entity* e : items_) {
        if (e == nullptr) continue;
        // w never passes the read position, so only entries already read are overwritten.
        items_[w] = e;
        positions_[static_cast<std::size_t>(e->slot())] = static_cast<int>(w);
        ++w;
    }
    items_.resize(w);
    holes_ = 0;
}

}  // namespace Platform::Ecs
