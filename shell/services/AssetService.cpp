/*
 * Lends out pooled game objects by resource path and takes them back, leaving loading and reuse to
 * the process-wide pool. OnInit must run first, because both GetAsset and ReturnAsset go through
 * the pool pointer it sets.
 */
#include "shell/services/AssetService.h"

#include "framework/logging/Dbg.h"
#include "framework/logging/LogColor.h"
#include "framework/pools/GameObjectPool.h"
#include "platform/engine/GameObject.h"

using Zelt::Framework::Services::ServiceStatus;
using Zelt::Framework::Utils::Dbg;
using Zelt::Framework::Utils::GameObjectPool;

void AssetService::OnInit() {
    pool = &GameObjectPool::Instance();
    Status = ServiceStatus::INITIALIZED;
}

void AssetService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

Platform::GameObject* AssetService::GetAsset(const std::string& path) {
    Platform::GameObject* instance = pool->GetGameObject(path);
    if (!instance) {
        Dbg::Log("Asset cannot found, loading default tile", "FF0000");
        return nullptr;
    }
    // Callers are promised an active object, so it is switched on here whatever state the pool
    // hands it over in.
    instance->SetActive(true);
    return instance;
}

void AssetService::ReturnAsset(Platform::GameObject* instance) { pool->PoolGameObject(instance); }
