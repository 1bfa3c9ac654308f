// Entity indices over a group: a key function maps an entity (and the component of the change:
// the new one when added, the old one when removed, nullptr while the index fills itself from the
// group's current members) to one key, or a multi-key function to several.
//
//   EntityIndex<TEntity, TKey>         a live set of entities per key (GetEntities)
//   PrimaryEntityIndex<TEntity, TKey>  one entity per key (GetEntity); a second entity bringing
//                                      a key already held raises EntityIndexException
//
// Both start active. They follow the group's removed/added pair of a replace, so a replaced key
// moves; they ignore the updated event.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ecs/Context.h"
#include "platform/ecs/EcsException.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/EntitySet.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/IEntityIndex.h"

namespace Platform::Ecs {

namespace detail {
// A key as text, for error messages.
template <typename TKey>
std::string KeyText(const TKey& key) {
    if constexpr (std::is_convertible_v<const TKey&, std::string>) {
        return std::string(key);
    } else if constexpr (std::is_arithmetic_v<TKey>) {
        return std::to_string(key);
    } else if constexpr (requires { key.ToString(); }) {
        return key.ToString();
    } else {
        return "?";
    }
}
}  // namespace detail

template <typename TEntity, typename TKey, typename THash = std::hash<TKey>>
class AbstractEntityIndex : public IEntityIndex {
public:
    using KeyFunction = std::function<TKey(TEntity&, IComponent*)>;
    using KeysFunction = std::function<std::vector<TKey>(TEntity&, IComponent*)>;

    ~AbstractEntityIndex() override { Unsubscribe(); }
    AbstractEntityIndex(const AbstractEntityIndex&) = delete;
    AbstractEntityIndex& operator=(const AbstractEntityIndex&) = delete;

    const std::string& name() const override { return name_; }

    void Activate() override {
        if (active_) return;
        active_ = true;
        addedToken_ = group_->OnEntityAdded.Add(
            [this](Group&, Entity& e, int, IComponent* c) { ForEachKey(static_cast<TEntity&>(e), c, true); });
        removedToken_ = group_->OnEntityRemoved.Add(
            [this](Group&, Entity& e, int, IComponent* c) { ForEachKey(static_cast<TEntity&>(e), c, false); });
        std::vector<TEntity*> current;
        group_->GetEntities(current);
        for (TEntity* e : current) ForEachKey(*e, nullptr, true);
    }

    void Deactivate() override {
        if (!active_) return;
        Unsubscribe();
        Clear();
    }

    std::string ToString() const override { return name_; }

protected:
    AbstractEntityIndex(std::string name, Group& group, KeyFunction key)
        : name_(std::move(name)), group_(&group), key_(std::move(key)), lifetime_(group.context().lifetime()) {}
    AbstractEntityIndex(std::string name, Group& group, KeysFunction keys)
        : name_(std::move(name)), group_(&group), keys_(std::move(keys)), lifetime_(group.context().lifetime()) {}

    virtual void AddEntity(const TKey& key, TEntity& entity) = 0;
    virtual void RemoveEntity(const TKey& key, TEntity& entity) = 0;
    virtual void Clear() = 0;

private:
    void ForEachKey(TEntity& entity, IComponent* component, bool add) {
        if (key_) {
            TKey key = key_(entity, component);
            add ? AddEntity(key, entity) : RemoveEntity(key, entity);
        } else {
            for (const TKey& key : keys_(entity, component)) add ? AddEntity(key, entity) : RemoveEntity(key, entity);
        }
    }
    void Unsubscribe() {
        if (!active_) return;
        active_ = false;
        if (lifetime_.expired()) return;  // the group died with its context
        group_->OnEntityAdded.Remove(addedToken_);
        group_->OnEntityRemoved.Remove(removedToken_);
    }

    std::string name_;
    Group* group_;
    KeyFunction key_;
    KeysFunction keys_;
    std::weak_ptr<void> lifetime_;
    bool active_ = false;
    Group::ChangedEvent::Token addedToken_ = 0;
    Group::ChangedEvent::Token removedToken_ = 0;
};

template <typename TEntity, typename TKey, typename THash = std::hash<TKey>>
class EntityIndex : public AbstractEntityIndex<TEntity, TKey, THash> {
    using Base = AbstractEntityIndex<TEntity, TKey, THash>;

public:
    EntityIndex(std::string name, Group& group, typename Base::KeyFunction key)
        : Base(std::move(name), group, std::move(key)) {
        this->Activate();
    }
    EntityIndex(std::string name, Group& group, typename Base::KeysFunction keys)
        : Base(std::move(name), group, std::move(keys)) {
        this->Activate();
    }

    // The key's own live set; for a key no entity has, a new empty set that the index keeps
    // (an entity given the key later appears in that same set).
    const EntitySet<TEntity>& GetEntities(const TKey& key) { return sets_[key]; }

protected:
    void AddEntity(const TKey& key, TEntity& entity) override { sets_[key].Add(&entity); }
    void RemoveEntity(const TKey& key, TEntity& entity) override {
        auto it = sets_.find(key);
        if (it != sets_.end()) it->second.Remove(&entity);
    }
    // Keeps the set objects (callers may hold them), empties them.
    void Clear() override {
        for (auto& [key, set] : sets_) set.Clear();
    }

private:
    std::unordered_map<TKey, EntitySet<TEntity>, THash> sets_;
};

template <typename TEntity, typename TKey, typename THash = std::hash<TKey>>
class PrimaryEntityIndex : public AbstractEntityIndex<TEntity, TKey, THash> {
    using Base = AbstractEntityIndex<TEntity, TKey, THash>;

public:
    PrimaryEntityIndex(std::string name, Group& group, typename Base::KeyFunction key)
        : Base(std::move(name), group, std::move(key)) {
        this->Activate();
    }
    PrimaryEntityIndex(std::string name, Group& group, typename Base::KeysFunction keys)
        : Base(std::move(name), group, std::move(keys)) {
        this->Activate();
    }

    // nullptr when no entity has the key.
    TEntity* GetEntity(const TKey& key) const {
        auto it = entities_.find(key);
        return it == entities_.end() ? nullptr : it->second;
    }

protected:
    void AddEntity(const TKey& key, TEntity& entity) override {
        auto [it, inserted] = entities_.try_emplace(key, &entity);
        if (inserted || it->second == &entity) return;
        throw EntityIndexException(
            "Entity for key '" + detail::KeyText(key) + "' already exists in index '" + this->name() + "'!",
            "A primary entity index holds one entity per key; " + entity.ToString() +
                " cannot have the key of " + it->second->ToString() + ".");
    }
    // Only the entity that holds the key gives it up (a refused entity never held it).
    void RemoveEntity(const TKey& key, TEntity& entity) override {
        auto it = entities_.find(key);
        if (it != entities_.end() && it->second == &entity) entities_.erase(it);
    }
    void Clear() override { entities_.clear(); }

private:
    std::unordered_map<TKey, TEntity*, THash> entities_;
};

}  // namespace Platform::Ecs
