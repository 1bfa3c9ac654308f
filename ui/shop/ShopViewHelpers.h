// Small pieces the shop's view models share: entities handed through bindings as values, and
// the shared contexts.
#pragma once

#include <memory>

#include "platform/core/Value.h"
#include "world/contexts/Contexts.h"

namespace ShopViewHelpers {

inline MetaContext& Meta() { return *Contexts::sharedInstance().meta; }

// An entity as a binding value: a handle that does not own it (the context does).
template <typename TEntity>
Platform::Value BoxEntity(TEntity* entity) {
    if (!entity) return Platform::Value();
    return Platform::Value::Object(std::shared_ptr<TEntity>(std::shared_ptr<void>(), entity));
}

// The entity a binding value holds, or null for any other value.
template <typename TEntity>
TEntity* UnboxEntity(const Platform::Value& value) {
    if (!value.Is<std::shared_ptr<TEntity>>()) return nullptr;
    return value.As<std::shared_ptr<TEntity>>().get();
}

}  // namespace ShopViewHelpers
