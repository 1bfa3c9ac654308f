/*
 * Owns the game objects and drives their behaviours through Awake, OnEnable, Start, OnDisable and
 * OnDestroy. Creation and activation lead to Wake and Enable, which fill the lists of live
 * behaviours and the queue for RunPendingStarts; during a build this is held back in pendingWake_
 * until EndBuild. Destruction moves an object from objects_ to graveyard_, where it is flagged
 * dead but stays in memory until FreeDestroyed. Callbacks may re-enter nearly any method here, so
 * loops walk copies and flags are set before a callback is run.
 */
#include "platform/engine/ObjectRegistry.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameActivity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/SceneInternal.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Platform {

namespace {
// A copy, because callbacks run during the walk can add or remove components. A removed one waits
// in graveyard_, so its pointer stays readable until FreeDestroyed.
std::vector<Component*> ComponentSnapshot(const GameObject* go) {
    std::vector<Component*> out;
    out.reserve(go->components().size());
    for (const auto& c : go->components()) out.push_back(c.get());
    return out;
}

// The subtree as it stands, inactive parts included, pre-order.
std::vector<GameObject*> WholeTree(GameObject* root) {
    std::vector<GameObject*> out;
    root->CollectTree(out, true);
    return out;
}

int HookIndex(std::uint8_t hook) { return hook == Behaviour::FixedUpdateHook ? 0 : hook == Behaviour::UpdateHook ? 1 : 2; }
}  // namespace

ObjectRegistry& ObjectRegistry::Get() {
    static ObjectRegistry r;
    return r;
}

// A destroyed parent is treated as none, which makes the new object a root in the target scene;
// otherwise it takes its parent's scene. The transform is put in first, so it heads the component
// list.
GameObject* ObjectRegistry::Create(std::string name, Transform* parent) {
    if (parent && parent->IsDestroyed()) parent = nullptr;
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = raw;
    raw->transform_ = transform.get();
    raw->components_.push_back(std::move(transform));
    raw->sceneHandle_ = parent ? parent->gameObject()->sceneHandle_ : SceneInternal::TargetSceneHandle();
    objects_.emplace(raw->GetInstanceID(), std::move(go));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        parent->OnChildrenChanged();
        raw->transform_->Touch();
    }
    if (Building()) pendingWake_.insert(raw);
    return raw;
}

// awoken_ is set before the call so that an activation started inside Awake does not run it again.
// It also decides later whether OnDestroy is due.
void ObjectRegistry::Wake(Behaviour* b) {
    b->awoken_ = true;
    Engine::Guard("Awake", [b] { b->Awake(); });
}

// All lists are filled before OnEnable runs, so a behaviour that disables itself there is taken
// out of them again by Disable.
void ObjectRegistry::Enable(Behaviour* b) {
    FrameActivity::Note();
    b->live_ = true;
    b->enableOrder_ = ++enableCounter_;
    enabled_.push_back(b);
    for (std::uint8_t hook : {Behaviour::FixedUpdateHook, Behaviour::UpdateHook, Behaviour::LateUpdateHook})
        if (b->hooks_ & hook) hooked_[HookIndex(hook)].push_back(b);
    // Disable leaves the entry in pendingStart_, so switching off and on again before Start would
    // otherwise queue the behaviour twice.
    if (!b->started_ && std::find(pendingStart_.begin(), pendingStart_.end(), b) == pendingStart_.end())
        pendingStart_.push_back(b);
    Engine::Guard("OnEnable", [b] { b->OnEnable(); });
}

void ObjectRegistry::Disable(Behaviour* b) {
    FrameActivity::Note();
    b->live_ = false;
    std::erase(enabled_, b);
    for (auto& list : hooked_) std::erase(list, b);
    Engine::Guard("OnDisable", [b] { b->OnDisable(); });
}

void ObjectRegistry::ActivateTree(GameObject* root) {
    if (root->IsDestroyed() || !root->activeInHierarchy()) return;
    if (Building()) {
        pendingWake_.insert(root);
        return;
    }
    std::vector<GameObject*> order;
    root->CollectTree(order, false);
    for (GameObject* go : order) {
        if (go->IsDestroyed() || !go->activeInHierarchy()) continue;
        for (Component* c : ComponentSnapshot(go)) {
            auto* b = ComponentAs<Behaviour>(c);
            if (!b || b->IsDestroyed()) continue;
            if (!b->awoken_) Wake(b);
            // Everything is checked again because Awake may have disabled the behaviour, destroyed
            // it or deactivated its object. Each behaviour gets Awake and OnEnable before the next
            // one's Awake.
            if (b->enabled_ && !b->live_ && !b->IsDestroyed() && go->activeInHierarchy()) Enable(b);
        }
    }
}

void ObjectRegistry::DeactivateTree(GameObject* root) {
    // Called after the flag changed: the parts that were active are the root and the
    // descendants whose own flag is on.
    std::vector<GameObject*> order{root};
    for (std::size_t i = 0; i < order.size(); ++i)
        for (Transform* child : order[i]->transform()->children())
            if (child->gameObject()->activeSelf()) order.push_back(child->gameObject());
    // `order` was gathered breadth first and serves only as a membership test; the callbacks
    // follow tree order. For a root with children A and B, where A has a child A1, `order` holds
    // root, A, B, A1 but the walk is root, A, A1, B.
    std::vector<GameObject*> pre;
    root->CollectTree(pre, true);
    for (GameObject* go : pre) {
        if (std::find(order.begin(), order.end(), go) == order.end()) continue;
        for (Component* c : ComponentSnapshot(go)) {
            auto* b = ComponentAs<Behaviour>(c);
            if (!b) continue;
            RoutineRunner::StopAll(b);
            if (b->live_) Disable(b);
        }
    }
}

void ObjectRegistry::ComponentAdded(GameObject* owner, Component* c) {
    auto* b = ComponentAs<Behaviour>(c);
    if (!b) return;
    if (Building()) {
        pendingWake_.insert(owner);
        return;
    }
    // On an inactive owner the behaviour stays without Awake until ActivateTree reaches it.
    if (!owner->activeInHierarchy()) return;
    Wake(b);
    if (b->enabled_ && !b->live_ && !b->IsDestroyed() && owner->activeInHierarchy()) Enable(b);
}

void ObjectRegistry::BeginBuild() { ++buildDepth_; }

void ObjectRegistry::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Emptied into a local first, since the callbacks below may begin a build of their own. The
    // set is ordered by address, so sorting by id restores creation order and also serves the
    // binary search.
    std::vector<GameObject*> pending(pendingWake_.begin(), pendingWake_.end());
    pendingWake_.clear();
    std::sort(pending.begin(), pending.end(),
              [](GameObject* a, GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    for (GameObject* go : pending) {
        // Objects under another pending object are woken with it, in tree order.
        bool covered = false;
        // With a parent of id 5 and its child of id 9 both pending, the child finds 5 among its
        // ancestors and is left to that activation.
        for (Transform* t = go->transform()->parent(); t && !covered; t = t->parent())
            covered = std::binary_search(pending.begin(), pending.end(), t->gameObject(),
                                         [](GameObject* a, GameObject* b) {
                                             return a->GetInstanceID() < b->GetInstanceID();
                                         });
        if (!covered && !go->IsDestroyed()) ActivateTree(go);
    }
}

std::vector<Behaviour*> ObjectRegistry::EnabledWith(std::uint8_t hook) const { return hooked_[HookIndex(hook)]; }

void ObjectRegistry::CopyEnabledWith(std::uint8_t hook, std::vector<Behaviour*>& out) const {
    const auto& list = hooked_[HookIndex(hook)];
    out.assign(list.begin(), list.end());
}

void ObjectRegistry::RunPendingStarts() {
    // A behaviour enabled by another's Start lands in the fresh queue and starts in the next round
    // of the same call. After 64 rounds the rest stay queued for the next call.
    for (int round = 0; round < 64 && !pendingStart_.empty(); ++round) {
        std::vector<Behaviour*> batch;
        batch.swap(pendingStart_);
        for (Behaviour* b : batch) {
            // One that is not live is dropped here; Enable queues it again because started_ is
            // still false.
            if (b->IsDestroyed() || b->started_ || !b->live_) continue;
            b->started_ = true;
            Engine::Guard("Start", [b] { b->Start(); });
        }
    }
}

void ObjectRegistry::RequestDestroy(Object* o, float delay) {
    if (!o || o->IsDestroyed()) return;
    o->destroyRequested_ = true;
    // The subtree is as good as gone: its routines do not resume any more this frame.
    if (auto* go = dynamic_cast<GameObject*>(o); go && delay <= 0.f)
        for (GameObject* g : WholeTree(go)) {
            g->destroyRequested_ = true;
            for (const auto& c : g->components()) c->destroyRequested_ = true;
        }
    // At time 10 a delay of 2.5 falls due at 12.5, and a negative delay at 10. Repeated requests
    // are harmless: once the first has destroyed the object, the other Refs are empty.
    deferred_.push_back({Ref<Object>(o), Time::timeAsDouble() + std::max(0.f, delay)});
}

void ObjectRegistry::DestroyNow(Object* o) {
    if (!o || o->IsDestroyed()) return;
    FrameActivity::Note();
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyGameObject(go);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c) && !c->gameObject()->IsDestroyed()) {
            Log::Error("Destroying the transform component is not permitted. Destroy the GameObject '" +
                       c->gameObject()->name() + "' instead.");
            return;
        }
        DestroyComponent(c);
    }
}

// Every live behaviour in the tree gets OnDisable before the first OnDestroy runs, so no OnDestroy
// meets a sibling that is still enabled. Only then is the tree detached, flagged and moved to the
// graveyard.
void ObjectRegistry::DestroyGameObject(GameObject* go) {
    std::vector<GameObject*> tree = WholeTree(go);
    for (GameObject* g : tree) g->destroyRequested_ = true;
    for (GameObject* g : tree)
        for (Component* c : ComponentSnapshot(g))
            if (auto* b = ComponentAs<Behaviour>(c); b && b->live_) Disable(b);
    auto finish = [](Behaviour* b) {
        RoutineRunner::StopAll(b);
        if (b->awoken_ && !b->IsDestroyed()) {
            b->awoken_ = false;  // OnDestroy only once
            Engine::Guard("OnDestroy", [b] { b->OnDestroy(); });
        }
        // Stops again what OnDestroy itself may have started.
        RoutineRunner::StopAll(b);
    };
    for (GameObject* g : tree)
        for (Component* c : ComponentSnapshot(g))
            if (auto* b = ComponentAs<Behaviour>(c)) finish(b);
    // Objects made under the tree by its own OnDestroy go with it.
    std::vector<GameObject*> all = WholeTree(go);
    for (GameObject* g : all) {
        if (std::find(tree.begin(), tree.end(), g) != tree.end()) continue;
        for (Component* c : ComponentSnapshot(g))
            if (auto* b = ComponentAs<Behaviour>(c)) {
                if (b->live_) Disable(b);
                finish(b);
            }
    }
    if (Transform* parent = go->transform()->parent_) {
        std::erase(parent->children_, go->transform());
        go->transform()->parent_ = nullptr;
        Transform::HierarchyChanged();
        if (!parent->IsDestroyed()) parent->OnChildrenChanged();
    }
    for (GameObject* g : all) {
        for (const auto& c : g->components()) {
            c->destroyed_ = true;
            // Makes each Ref read as null from now on, although the memory is still there.
            c->life_.reset();
        }
        g->destroyed_ = true;
        g->life_.reset();
        // Otherwise EndBuild could later read a pointer whose memory has been freed.
        pendingWake_.erase(g);
        auto it = objects_.find(g->GetInstanceID());
        // A callback may have destroyed part of this tree already; such an object has left
        // objects_ and must not be moved twice.
        if (it != objects_.end()) {
            graveyard_.push_back(std::move(it->second));
            objects_.erase(it);
        }
    }
}

void ObjectRegistry::DestroyComponent(Component* c) {
    if (auto* b = ComponentAs<Behaviour>(c)) {
        if (b->live_) Disable(b);
        RoutineRunner::StopAll(b);
        if (b->awoken_) {
            b->awoken_ = false;
            Engine::Guard("OnDestroy", [b] { b->OnDestroy(); });
        }
        RoutineRunner::StopAll(b);
    }
    // OnDestroy may have destroyed this component or its whole object, in which case the work
    // below is already done.
    if (c->IsDestroyed()) return;
    c->destroyed_ = true;
    c->life_.reset();
    GameObject* owner = c->gameObject();
    auto& list = owner->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            graveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void ObjectRegistry::FlushDestroys() {
    // An OnDestroy can request further destroys, which the next round handles in the same flush.
    // Rounds end when nothing is due, and what remains after 16 waits for the next flush.
    for (int round = 0; round < 16 && !deferred_.empty(); ++round) {
        const double now = Time::timeAsDouble();
        std::vector<Object*> due;
        std::vector<Deferred> keep;
        for (auto& d : deferred_) {
            Object* o = d.object.Get();
            if (!o) continue;
            if (now >= d.dueTime) due.push_back(o);
            else keep.push_back(d);
        }
        // Swapped before any DestroyNow, because callbacks append to deferred_. An object in `due`
        // that an earlier one took with it is still in memory, and DestroyNow returns at once for
        // it.
        deferred_.swap(keep);
        if (due.empty()) break;
        for (Object* o : due) DestroyNow(o);
    }
}

void ObjectRegistry::FreeDestroyed() {
    // Must come before the freeing, since it reads the behaviours it drops.
    std::erase_if(pendingStart_, [](Behaviour* b) { return b->IsDestroyed(); });
    // Freeing can run destructors that destroy more; loop until quiet.
    while (!graveyard_.empty()) {
        auto dead = std::move(graveyard_);
        graveyard_.clear();
        dead.clear();
    }
}

std::vector<GameObject*> ObjectRegistry::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    // Ids only grow and the map is sorted by them, so this is creation order.
    for (const auto& [id, go] : objects_)
        if (!go->IsDestroyed()) out.push_back(go.get());
    return out;
}

void ObjectRegistry::DestroyAll() {
    auto roots = [this](bool persistent) {
        std::vector<GameObject*> out;
        for (const auto& [id, go] : objects_)
            if (!go->IsDestroyed() && !go->transform()->parent() &&
                (go->sceneHandle_ == SceneInternal::kPersistentHandle) == persistent)
                out.push_back(go.get());
        // Roots with ids 3, 5 and 9 are destroyed as 9, 5, 3.
        std::reverse(out.begin(), out.end());
        return out;
    };
    for (int pass = 0; pass < 2; ++pass) {
        // OnDestroy may create new roots, so the list is gathered afresh, up to 8 times per pass.
        for (int round = 0; round < 8; ++round) {
            auto list = roots(pass == 1);
            if (list.empty()) break;
            for (GameObject* go : list) DestroyNow(go);
        }
    }
    FreeDestroyed();
}

void ObjectRegistry::MoveToScene(GameObject* root, int sceneHandle) {
    // Each object carries its own scene handle, so the descendants have to be changed along with
    // the root.
    for (GameObject* g : WholeTree(root)) g->sceneHandle_ = sceneHandle;
}

// Neither OnDisable nor OnDestroy runs here. The id and enable counters are kept, so ids from
// before a reset do not come back.
void ObjectRegistry::Reset() {
    // Silent: tests reset between cases, when what the callbacks referred to is gone.
    buildDepth_ = 0;
    pendingWake_.clear();
    enabled_.clear();
    for (auto& list : hooked_) list.clear();
    pendingStart_.clear();
    deferred_.clear();
    for (auto& [id, go] : objects_) {
        for (const auto& c : go->components_) {
            c->destroyed_ = true;
            c->life_.reset();
        }
        go->destroyed_ = true;
        go->life_.reset();
        // Only moved here and freed after the loop, so destructors run once every object is
        // flagged as destroyed.
        graveyard_.push_back(std::move(go));
    }
    objects_.clear();
    FreeDestroyed();
}

}  // namespace Platform
