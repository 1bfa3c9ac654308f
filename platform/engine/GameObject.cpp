/*
 * Keeps one object's active flag, components and transform consistent, and searches the live
 * objects by name or tag. An object counts as active only while its own flag and those of all its
 * ancestors are set, so activation and lookups both climb the parent links held by the transforms.
 * SetActive and Attach change the object first and then call the ObjectRegistry, which also
 * supplies the list the searches scan.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameActivity.h"
#include "platform/engine/ObjectRegistry.h"
#include "platform/engine/SceneInternal.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace Platform {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return ObjectRegistry::Get().Create(std::move(name), parent);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->transform_->parent() ? g->transform_->parent()->gameObject() : nullptr)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    FrameActivity::Note();
    // Compared with the state after the change, so that only an effective switch reaches the
    // registry. Under an inactive parent, SetActive(true) gives false both times: the flag is
    // stored and no activation runs.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    if (transform_) transform_->ContentChanged();
    const bool now = activeInHierarchy();
    if (was == now) return;
    if (now) ObjectRegistry::Get().ActivateTree(this);
    else ObjectRegistry::Get().DeactivateTree(this);
}

Scene GameObject::scene() const { return Scene{sceneHandle_}; }

bool GameObject::IsPersistent() const { return sceneHandle_ == SceneInternal::kPersistentHandle; }

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    if (IsDestroyed()) throw InvalidOperationException("Cannot add a component to the destroyed object '" + name() + "'.");
    Component* raw = component.get();
    // Owner and list entry must be set before ComponentAdded, since Awake and OnEnable can run
    // inside that call and may look up this object's components.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (transform_) transform_->ContentChanged();
    ObjectRegistry::Get().ComponentAdded(this, raw);
    return raw;
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    if (IsDestroyed()) throw InvalidOperationException("Cannot add a component to the destroyed object '" + name() + "'.");
    Transform* old = transform_;
    // The exact type is compared, so a derived transform is never replaced; the throw comes before
    // anything has changed.
    if (typeid(*old) != typeid(Transform))
        throw InvalidOperationException("The object '" + name() + "' already has a derived transform.");
    Transform* t = replacement.get();
    t->gameObject_ = this;
    t->localPosition_ = old->localPosition_;
    t->localEuler_ = old->localEuler_;
    t->localScale_ = old->localScale_;
    t->parent_ = old->parent_;
    t->children_ = old->children_;
    // Relatives still point at the old transform. The parent's entry is overwritten in place to
    // keep sibling order: [A, old, C] becomes [A, t, C].
    for (Transform* child : t->children_) child->parent_ = t;
    if (t->parent_)
        for (auto& sibling : t->parent_->children_)
            if (sibling == old) sibling = t;
    transform_ = t;
    std::unique_ptr<Component> retired(replacement.release());
    components_.front().swap(retired);
    auto* oldTransform = static_cast<Transform*>(retired.get());
    // After the swap the new transform holds the first slot and retired owns the old one, whose
    // links are cut before it is destroyed because those relatives now belong to t.
    oldTransform->parent_ = nullptr;
    oldTransform->children_.clear();
    retired.reset();
    t->Touch();
    return t;
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    const auto objects = ObjectRegistry::Get().Objects();
    if (nameOrPath.find('/') == std::string::npos) {
        for (GameObject* go : objects)
            if (go->name() == nameOrPath && go->activeInHierarchy()) return go;
        return nullptr;
    }
    std::string path = nameOrPath;
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    // "/A/B/C" gives root "A" and rest "B/C"; "/A" gives "A" and an empty rest, so the root itself
    // is the match.
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    for (GameObject* go : objects) {
        if (go->transform()->parent() || go->name() != rootName) continue;
        Transform* t = rest.empty() ? go->transform() : go->transform()->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* go : ObjectRegistry::Get().Objects())
        if (go->tag_ == tag && go->activeInHierarchy()) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : ObjectRegistry::Get().Objects())
        if (go->tag_ == tag && go->activeInHierarchy()) out.push_back(go);
    return out;
}

std::vector<GameObject*> GameObject::All(bool includeInactive) {
    std::vector<GameObject*> out;
    for (GameObject* go : ObjectRegistry::Get().Objects())
        if (includeInactive || go->activeInHierarchy()) out.push_back(go);
    return out;
}

void GameObject::CollectTree(std::vector<GameObject*>& out, bool includeInactive) const {
    // Ancestors need checking only here: without inactive objects, Walk descends through children
    // whose own flag is set, so everything above them is already active.
    if (!includeInactive && !activeInHierarchy()) return;
    struct Walk {
        static void Run(const GameObject* g, std::vector<GameObject*>& out, bool includeInactive) {
            out.push_back(const_cast<GameObject*>(g));
            for (Transform* child : g->transform_->children())
                if (includeInactive || child->gameObject()->activeSelf_)
                    Run(child->gameObject(), out, includeInactive);
        }
    };
    Walk::Run(this, out, includeInactive);
}

}  // namespace Platform
