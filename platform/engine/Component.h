// A part of a game object. Plain components have no callbacks; derive from Behaviour for those.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"

namespace Platform {

class GameObject;
class Transform;

// Which framework classes a component is, as bits that those classes' constructors set, so hot
// paths (drawing, hit tests, GetComponent) test a type with one AND instead of a dynamic_cast.
// ComponentKind<T>::bit is T's own bit, specialised next to T's declaration (0: none, a cast is
// used). Only T's constructor sets it, so every object of T or of a class derived from T carries
// it and no other object does. Bits 0-7 belong to the engine, 8-31 to platform/ui.
template <typename T>
struct ComponentKind {
    static constexpr std::uint32_t bit = 0;
};
// What a specialisation derives from: bit N.
template <unsigned N>
struct KindBit {
    static constexpr std::uint32_t bit = 1u << N;
};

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

    std::uint32_t kinds() const { return kinds_; }

protected:
    Component();
    void AddKind(std::uint32_t bit) { kinds_ |= bit; }

private:
    friend class GameObject;
    friend class ObjectRegistry;
    GameObject* gameObject_ = nullptr;
    std::uint32_t kinds_ = 0;
};

// The component as a T, or null: by its kind bits where T has one, else by a cast.
template <typename T, typename C>
T* ComponentAs(C* c) {
    using Plain = std::remove_const_t<T>;
    if constexpr (ComponentKind<Plain>::bit != 0) {
        using Base = std::conditional_t<std::is_const_v<C>, const Component, Component>;
        return c && (c->kinds() & ComponentKind<Plain>::bit) ? static_cast<T*>(static_cast<Base*>(c)) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace Platform

// Templates of Component are defined at the end of GameObject.h.
#include "platform/engine/GameObject.h"
