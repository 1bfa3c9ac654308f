// Entities travel through boxed values (script results, list items, view-model arguments) as
// handles that do not own them: the context owns its entities.
#pragma once

#include <memory>

#include "platform/core/Value.h"

template <typename TEntity>
Platform::Value BoxEntity(TEntity* entity) {
    if (!entity) return {};
    // Aliasing an empty owner: a non-null handle with no control block to allocate or count.
    return Platform::Value::Object(std::shared_ptr<TEntity>(std::shared_ptr<void>(), entity));
}

// The entity in the value, or null when it holds none of that type.
template <typename TEntity>
TEntity* UnboxEntity(const Platform::Value& value) {
    if (!value.Is<std::shared_ptr<TEntity>>()) return nullptr;
    return value.As<std::shared_ptr<TEntity>>().get();
}

// A view's hold on an entity it shows or owns: retained while held, so the context does not hand
// the same object out as another entity after this one was destroyed. Live() is null once the
// entity was destroyed.
template <typename TEntity>
class EntityHold {
public:
    EntityHold() = default;
    ~EntityHold() { Reset(); }
    EntityHold(const EntityHold&) = delete;
    EntityHold& operator=(const EntityHold&) = delete;

    void Set(TEntity* entity) {
        if (entity == entity_) return;
        Reset();
        entity_ = entity;
        if (entity_) entity_->Retain(this);
    }
    void Reset() {
        if (!entity_) return;
        TEntity* held = entity_;
        entity_ = nullptr;
        held->Release(this);
    }
    TEntity* Live() const { return entity_ && entity_->isEnabled() ? entity_ : nullptr; }
    bool Held() const { return entity_ != nullptr; }

private:
    TEntity* entity_ = nullptr;
};
