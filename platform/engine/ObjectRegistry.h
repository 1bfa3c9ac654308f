// Engine-side ownership of game objects: creation order, activation walks, the enabled
// behaviours in enabling order, deferred and immediate destruction, held-back wake-up while a
// template or scene is being built. Not for game code.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace Platform {

class Behaviour;
class Component;
class GameObject;

class ObjectRegistry {
public:
    static ObjectRegistry& Get();

    GameObject* Create(std::string name, Transform* parent);
    std::int64_t NextId() { return ++nextId_; }

    // Awake / OnEnable over the subtree (the parts active in the hierarchy), in tree order.
    void ActivateTree(GameObject* root);
    // OnDisable over the subtree parts that are live; stops their routines.
    void DeactivateTree(GameObject* root);
    void Wake(Behaviour* b);
    void Enable(Behaviour* b);
    void Disable(Behaviour* b);
    void ComponentAdded(GameObject* owner, Component* c);

    // Template and scene builds hold back Awake / OnEnable until the outermost build ends.
    void BeginBuild();
    void EndBuild();
    bool Building() const { return buildDepth_ > 0; }

    void RequestDestroy(Object* o, float delay);
    void DestroyNow(Object* o);
    // End of frame: due deferred destroys, then the memory of destroyed objects is freed.
    void FlushDestroys();
    void FreeDestroyed();
    // Destroys every object at once: scene objects newest root first, then persistent ones.
    void DestroyAll();

    void RunPendingStarts();
    std::vector<Behaviour*> EnabledSnapshot() const { return enabled_; }
    // The enabled behaviours whose class overrides the hook (one Behaviour::Hook bit), in enabling
    // order.
    std::vector<Behaviour*> EnabledWith(std::uint8_t hook) const;
    // The same lists copied into `out`, which keeps its capacity (the frame loop's snapshots).
    void CopyEnabled(std::vector<Behaviour*>& out) const { out.assign(enabled_.begin(), enabled_.end()); }
    void CopyEnabledWith(std::uint8_t hook, std::vector<Behaviour*>& out) const;
    std::vector<GameObject*> Objects() const;  // live, creation order

    void MoveToScene(GameObject* root, int sceneHandle);

    void Reset();

private:
    void DestroyGameObject(GameObject* go);
    void DestroyComponent(Component* c);

    std::map<std::int64_t, std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<Behaviour*> enabled_;
    // Per hook (FixedUpdate, Update, LateUpdate): the members of enabled_ that override it, in
    // the same order, so the frame loop never walks the behaviours it would skip.
    std::vector<Behaviour*> hooked_[3];
    std::vector<Behaviour*> pendingStart_;
    struct Deferred {
        Ref<Object> object;
        double dueTime;
    };
    std::vector<Deferred> deferred_;
    std::set<GameObject*> pendingWake_;
    std::int64_t nextId_ = 0;
    unsigned long long enableCounter_ = 0;
    int buildDepth_ = 0;
};

}  // namespace Platform
