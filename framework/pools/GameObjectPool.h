// One process-wide pool of engine-object instances per template, reachable by template or by
// resource path. Instances are handed out inactive; the caller places and activates them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "framework/pools/ObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Platform {
class Prefab;
}  // namespace Platform

namespace Zelt::Framework::Utils {

// For pools of weak engine-object references: false once the object was destroyed.
inline bool IsAlive(const Platform::Ref<Platform::GameObject>& object) { return static_cast<bool>(object); }

class GameObjectPool {
public:
    static GameObjectPool& Instance();

    // Null (after the gated line "Resource can not found. Path: ...") when no template is
    // registered at the path; nothing is cached then, so the next call looks again.
    Platform::GameObject* GetGameObject(const std::string& resourcePath);
    Platform::GameObject* GetGameObject(const Platform::Prefab* prefab);

    // Gives an instance back (deactivated). One the pool did not hand out, or one already given
    // back, is ignored: neither pooled nor destroyed.
    void PoolGameObject(Platform::GameObject* usedInstance);

    // Adds `amount` new inactive instances of the template at the path; nothing for an unknown path.
    void Warm(const std::string& resourcePath, int amount);

    // Forgets every pool and handed-out instance; templates found by path stay cached.
    void Reset();

    // Spare instances of a template (for tests and diagnostics).
    std::size_t CountInactive(const Platform::Prefab* prefab) const;

private:
    GameObjectPool() = default;
    // Weak references: an instance destroyed by a scene change while pooled is skipped.
    using InstancePool = ObjectPool<Platform::Ref<Platform::GameObject>>;

    const Platform::Prefab* FindTemplate(const std::string& resourcePath);
    InstancePool& PoolFor(const Platform::Prefab* prefab);

    std::unordered_map<const Platform::Prefab*, std::unique_ptr<InstancePool>> pools;
    // Keyed by instance id, so a freed object's reused address cannot pass for a handed-out one.
    std::unordered_map<std::int64_t, std::pair<Platform::Ref<Platform::GameObject>, const Platform::Prefab*>>
        instanceResourceMap;
    std::unordered_map<std::string, const Platform::Prefab*> pathResourceCache;
};

}  // namespace Zelt::Framework::Utils
