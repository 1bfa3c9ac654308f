/*
 * Lends engine objects and takes them back, with one stack of spares per template. A path is first
 * resolved to a template through a cache, then the template selects its pool, which is built on
 * first use. Each loan is recorded by instance id with its template, and that record is how a
 * returned object finds the right pool. Warming adds spares without recording them as lent.
 */
#include "framework/pools/GameObjectPool.h"

#include "framework/logging/Dbg.h"
#include "framework/logging/LogColor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"

namespace Zelt::Framework::Utils {

using Platform::GameObject;
using Platform::Prefab;
using Platform::Ref;

GameObjectPool& GameObjectPool::Instance() {
    static GameObjectPool* instance = [] {
        auto* pool = new GameObjectPool();  // never replaced, never destroyed
        // An engine reset drops every object and template: nothing cached here is valid after it.
        Platform::Engine::resetting().Add([pool] {
            // Reset keeps the path cache, so it needs its own clearing: its template pointers die
            // with the engine's templates.
            pool->Reset();
            pool->pathResourceCache.clear();
        });
        return pool;
    }();
    return *instance;
}

const Prefab* GameObjectPool::FindTemplate(const std::string& resourcePath) {
    if (auto found = pathResourceCache.find(resourcePath); found != pathResourceCache.end()) return found->second;
    const Prefab* prefab = Prefab::Find(resourcePath);
    if (!prefab) {
        Dbg::Log("Resource can not found. Path: " + resourcePath, LogColor::RED);
        return nullptr;
    }
    pathResourceCache.emplace(resourcePath, prefab);
    return prefab;
}

GameObjectPool::InstancePool& GameObjectPool::PoolFor(const Prefab* prefab) {
    // A first lookup inserts a null entry, which the block below fills.
    auto& pool = pools[prefab];
    if (!pool) {
        pool = std::make_unique<InstancePool>(
            [prefab]() -> Ref<GameObject> {
                GameObject* instance = GameObject::Instantiate(*prefab);
                // ObjectPool does not reset new objects, so they are switched off here to match
                // returned ones.
                if (instance) instance->SetActive(false);
                return instance;
            },
            [](Ref<GameObject>& instance) {
                if (instance) instance->SetActive(false);
            });
    }
    return *pool;
}

GameObject* GameObjectPool::GetGameObject(const std::string& resourcePath) {
    const Prefab* prefab = FindTemplate(resourcePath);
    return prefab ? GetGameObject(prefab) : nullptr;
}

GameObject* GameObjectPool::GetGameObject(const Prefab* prefab) {
    if (!prefab) return nullptr;
    // Spares destroyed while pooled are dropped on the way, and a new instance is built if none is
    // left.
    Ref<GameObject> instance = PoolFor(prefab).GetUsable(IsAlive);
    GameObject* object = instance.Get();
    // Instantiation failed; no loan is recorded.
    if (!object) return nullptr;
    instanceResourceMap[object->GetInstanceID()] = {instance, prefab};
    return object;
}

// The pointer is dereferenced for its id, so it must still refer to an existing object.
void GameObjectPool::PoolGameObject(GameObject* usedInstance) {
    if (!usedInstance) return;
    const auto found = instanceResourceMap.find(usedInstance->GetInstanceID());
    if (found == instanceResourceMap.end()) return;
    const auto pool = pools.find(found->second.second);
    if (pool == pools.end()) return;
    Ref<GameObject> instance = found->second.first;
    // The reference is copied out first because erasing invalidates the iterator. With the record
    // gone, a second return of the same object stops at the lookup.
    instanceResourceMap.erase(found);
    if (instance) pool->second->Pool(std::move(instance));
}

void GameObjectPool::Warm(const std::string& resourcePath, int amount) {
    const Prefab* prefab = FindTemplate(resourcePath);
    if (!prefab) return;
    PoolFor(prefab).Warm(amount);
}

void GameObjectPool::Reset() {
    pools.clear();
    instanceResourceMap.clear();
}

// Spares destroyed while pooled still count until a later loan drops them. After Warm with 3 and
// two loans, this gives 1.
std::size_t GameObjectPool::CountInactive(const Prefab* prefab) const {
    const auto found = pools.find(prefab);
    return found == pools.end() ? 0 : found->second->CountInactive();
}

}  // namespace Zelt::Framework::Utils
