// A node of the scene: a name, active flag, a Transform (always the first component) and its
// other components. Game objects are owned by the engine; create them with Create and end them
// with Object::Destroy.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {

class Transform;
struct Scene;

class GameObject : public Object {
public:
    // A new active object: a root of the active scene (or of the scene being built), or a child of
    // `parent` (local position zero, rotation zero, scale one).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activation runs Awake / OnEnable (or OnDisable) over the subtree in tree order.
    void SetActive(bool active);
    Scene scene() const;
    bool IsPersistent() const;  // in the DontDestroyOnLoad scene

    // Constructs T(args...) on this object. Awake and OnEnable run inside the call when the
    // object is active. A T derived from Transform replaces the transform (keeping parent,
    // children, sibling place and local values); adding a second one throws.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Depth first, self included; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first active object with this name, in creation order; "A/B/C" is a path from a root.
    static GameObject* Find(const std::string& nameOrPath);
    // Every live object in creation order (for tools and tests).
    static std::vector<GameObject*> All(bool includeInactive = true);

    // A free label that screens and tools look objects up by; "Untagged" until set.
    const std::string& tag() const { return tag_; }
    void tag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(const std::string& value) const { return tag_ == value; }
    // The first active object carrying the tag, in creation order; null when none does.
    static GameObject* FindWithTag(const std::string& tag);
    // Every active object carrying the tag, in creation order.
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // This object and its descendants, pre-order; inactive subtrees only when asked.
    void CollectTree(std::vector<GameObject*>& out, bool includeInactive) const;

private:
    explicit GameObject(std::string name);
    friend class ObjectRegistry;
    Component* Attach(std::unique_ptr<Component> component);
    Transform* ReplaceTransform(std::unique_ptr<Transform> replacement);

    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    int sceneHandle_ = 0;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // A behaviour is told which frame hooks its class overrides (found through T: Behaviour is
    // not complete in this header).
    if constexpr (requires { T::template DeclaredHooks<T>(); }) component->hooks_ = T::template DeclaredHooks<T>();
    if constexpr (std::is_base_of_v<Transform, T>) {
        return static_cast<T*>(ReplaceTransform(std::move(component)));
    } else {
        return static_cast<T*>(Attach(std::move(component)));
    }
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> tree;
    CollectTree(tree, includeInactive);
    for (GameObject* g : tree)
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> tree;
    CollectTree(tree, includeInactive);
    std::vector<T*> out;
    for (GameObject* g : tree)
        for (T* t : g->GetComponents<T>()) out.push_back(t);
    return out;
}

}  // namespace Platform

namespace Platform {
template <typename T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
}  // namespace Platform

// GameObject::GetComponentInParent is defined at the end of Transform.h.
#include "platform/engine/Transform.h"
