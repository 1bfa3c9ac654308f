// Position, rotation (euler degrees, applied z, then x, then y) and scale relative to the parent,
// and the ordered list of children. World values are composed through the parents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace Platform {

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Transform* parent() const { return parent_; }
    void parent(Transform* p) { SetParent(p, true); }
    // worldPositionStays keeps the world position, rotation and scale; false keeps the local ones.
    // Null makes it a root. Parenting under itself or a descendant throws InvalidOperationException.
    void SetParent(Transform* p, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;  // true for itself

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // IndexOutOfRangeException when out of range
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // A direct child by name, or a path "a/b/c" of child names; inactive children included.
    Transform* Find(const std::string& path) const;
    void DetachChildren();

    float3 localPosition() const { return localPosition_; }
    void localPosition(const float3& p);
    float3 localEulerAngles() const { return localEuler_; }
    void localEulerAngles(const float3& degrees);
    float3 localScale() const { return localScale_; }
    void localScale(const float3& s);

    float3 position() const;
    void position(const float3& p);
    float3 eulerAngles() const;
    void eulerAngles(const float3& degrees);
    float3 lossyScale() const;

    float3 TransformPoint(const float3& p) const;
    float3 InverseTransformPoint(const float3& p) const;
    float3 TransformDirection(const float3& d) const;  // rotation only
    void Translate(const float3& delta);  // in world space

    // Bumped on every change of this transform or an ancestor; renderers cache on it.
    unsigned version() const;
    // The world matrix: 3 x 3 linear part row by row, then the translation. Kept until this
    // transform or one above it changes.
    const float* CachedWorld() const;
    // Rotation times scale of the local values, row by row; kept until this transform changes.
    const float* CachedLocalLinear() const;

    // Change stamps (one counter for all, never wrapping) for caches of what a whole subtree
    // draws. `subtreeStamp` is the newest change of this transform, of any transform below it
    // and of the hierarchy or drawn content below it (see ContentChanged); `chainStamp` the
    // newest change of this transform or one above it. Both standing means nothing in the
    // subtree moved or changed.
    std::uint64_t subtreeStamp() const { return subtree_; }
    std::uint64_t chainStamp() const { return moved_; }
    // Something drawn from this object changed without a transform change (an object switched,
    // a component added, enabled or changed, a child gone): stamps the chain up to the root.
    void ContentChanged();
    // Bumped when objects leave the hierarchy behind the setters' back (destroyed under a
    // parent): no stamp of the old parent's chain shows it.
    static std::uint64_t hierarchyChanges();

protected:
    // Hooks for derived transforms (rectangular UI transforms).
    virtual void OnParentChanged() {}
    // A child came or went. Overrides call this one: it stamps the chain (a destroyed child
    // leaves without a setter).
    virtual void OnChildrenChanged() { ContentChanged(); }
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    friend class ObjectRegistry;
    // `changed` false: set to what it was (the frame's activity stays as it is).
    void Touch(bool changed = true);
    // A change made to the hierarchy behind the setters' back (an object destroyed away from its
    // parent): cached world matrices are recomputed.
    static void HierarchyChanged();
    // The newest change stamp on the chain up to the root (64 bits: it never wraps).
    std::uint64_t Stamp() const;
    void StampChain(std::uint64_t stamp);
    void StampBelow(std::uint64_t stamp);
    mutable float world_[12];
    mutable std::uint64_t worldAt_ = 0;
    mutable std::uint64_t worldHierarchy_ = 0;
    mutable bool worldCached_ = false;
    mutable float3 lossy_{1, 1, 1};
    mutable std::uint64_t lossyAt_ = 0;
    mutable std::uint64_t lossyHierarchy_ = 0;
    mutable bool lossyCached_ = false;
    mutable float localLinear_[9];
    mutable std::uint64_t localAt_ = 0;
    mutable bool localCached_ = false;
    float3 localPosition_{0, 0, 0};
    float3 localEuler_{0, 0, 0};
    float3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t version_ = 0;
    std::uint64_t subtree_ = 0;
    // The newest change of this transform or one above it, handed down by each change to the
    // whole subtree: at least every stamp on the chain, so the world matrix is checked without a
    // walk up to the root.
    std::uint64_t moved_ = 0;
};

}  // namespace Platform

namespace Platform {
template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}
}  // namespace Platform
