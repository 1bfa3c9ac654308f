// A part of a game object. Plain components have no callbacks; derive from Behaviour for those.
#pragma once

#include <vector>

#include "platform/engine/Object.h"

namespace Platform {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;
    void name(std::string value) override;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

protected:
    Component();

private:
    friend class GameObject;
    friend class ObjectRegistry;
    GameObject* gameObject_ = nullptr;
};

}  // namespace Platform

// Templates of Component are defined at the end of GameObject.h.
#include "platform/engine/GameObject.h"
