// Entities travel through boxed values (script results, list items, view-model arguments) as
// handles that do not own them: the context owns its entities.
#pragma once

#include <memory>

#include "platform/core/Value.h"

template <typename TEntity>
Platform::Value BoxEntity(TEntity* entity) {
    if (!entity) return {};
    return Platform::Value::Object(std::shared_ptr<TEntity>(entity, [](TEntity*) {}));
}

// The entity in the value, or null when it holds none of that type.
template <typename TEntity>
TEntity* UnboxEntity(const Platform::Value& value) {
    if (!value.Is<std::shared_ptr<TEntity>>()) return nullptr;
    return value.As<std::shared_ptr<TEntity>>().get();
}
