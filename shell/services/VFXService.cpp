/*
 * Takes effect instances from the shared pool, places them and tracks them by id until they report
 * completion. Both Play overloads meet in Start, and natural endings and cancellations alike come
 * back through OnCompleted, which returns the object to the pool.
 */
#include "shell/services/VFXService.h"

#include "framework/logging/Dbg.h"
#include "framework/pools/GameObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "shell/services/VFXView.h"

using Zelt::Framework::Services::ServiceStatus;
using Zelt::Framework::Utils::Dbg;

void VFXService::OnInit() {
    pool = &Zelt::Framework::Utils::GameObjectPool::Instance();
    Status = ServiceStatus::INITIALIZED;
}

void VFXService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

int VFXService::Play(const std::string& resourcePath, Platform::float3 position, Platform::Transform* parent) {
    return Start(pool->GetGameObject(resourcePath), position, parent);
}

int VFXService::Play(const Platform::Prefab* prefab, Platform::float3 position, Platform::Transform* parent) {
    return Start(pool->GetGameObject(prefab), position, parent);
}

int VFXService::Start(Platform::GameObject* instance, Platform::float3 position, Platform::Transform* parent) {
    if (!instance) return -1;
    auto* view = instance->GetComponent<VFXView>();
    if (!view) {
        Dbg::LogError(instance->name() + " does not have the VFXView component.");
        return -1;
    }
    view->Completed.Add<&VFXService::OnCompleted>(this);
    // Ids count up from 0, so 0 is a valid effect and -1 stays free to mean that none started. A
    // failed start uses up no id.
    const int id = counter++;
    vfxMap[id] = view;
    instance->transform()->SetParent(parent, false);
    // Local to the parent: position (2,0,0) under an unrotated, unscaled parent at (10,0,0) ends
    // up at (12,0,0) in the world.
    instance->transform()->localPosition(position);
    instance->transform()->localScale({1.f, 1.f, 1.f});
    view->Show(id);
    return id;
}

void VFXService::Cancel(int id) {
    auto it = vfxMap.find(id);
    // The view raises Completed inside this call, which erases the entry, so the iterator must not
    // be used afterwards.
    if (it != vfxMap.end()) it->second->Cancel();
}

void VFXService::OnCompleted(VFXView* view) {
    vfxMap.erase(view->ID());
    // The view will be reused; a handler left on it would run twice after the next Play.
    view->Completed.Remove<&VFXService::OnCompleted>(this);
    pool->PoolGameObject(view->gameObject());
}
