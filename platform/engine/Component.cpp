/*
 * Passes a component's transform and name through to its game object, so renaming a component
 * renames the object; without one, its own name is used.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"

namespace Platform {

Component::Component() : Object(std::string()) {}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : Object::name();
}

void Component::name(std::string value) {
    if (gameObject_) gameObject_->name(std::move(value));
    else Object::name(std::move(value));
}

}  // namespace Platform
