// Pooled visual effects started by resource path or template; each gets an id until it completes.
#pragma once

#include <map>
#include <string>

#include "framework/services/AbstractService.h"
#include "platform/core/Math.h"

namespace Platform {
class Prefab;
class Transform;
class GameObject;
}
namespace Zelt::Framework::Utils {
class GameObjectPool;
}
class VFXView;

class VFXService : public Zelt::Framework::Services::AbstractService {
public:
    void OnInit() override;
    void OnDestroy() override;

    // The effect's id, or -1 when nothing was started (no instance, or one without VFXView).
    int Play(const std::string& resourcePath, Platform::float3 position, Platform::Transform* parent);
    int Play(const Platform::Prefab* prefab, Platform::float3 position, Platform::Transform* parent);
    // Unknown or finished ids are ignored.
    void Cancel(int id);

    int counter = 0;
    std::map<int, VFXView*> vfxMap;
    Zelt::Framework::Utils::GameObjectPool* pool = nullptr;

private:
    int Start(Platform::GameObject* instance, Platform::float3 position, Platform::Transform* parent);
    void OnCompleted(VFXView* view);
};
