// Pooled instances of object templates by resource path.
#pragma once

#include "framework/services/AbstractService.h"
#include "shell/services/IAssetService.h"

namespace Zelt::Framework::Utils {
class GameObjectPool;
}

class AssetService : public Zelt::Framework::Services::AbstractService, public IAssetService {
public:
    // Takes the process-wide pool.
    void OnInit() override;
    void OnDestroy() override;

    // Null: nothing is parented by this service.
    Platform::Transform* GetParentTransform() override { return nullptr; }
    // Null with an error line when the template cannot be loaded; no default is loaded.
    Platform::GameObject* GetAsset(const std::string& path) override;
    void ReturnAsset(Platform::GameObject* instance) override;

    Zelt::Framework::Utils::GameObjectPool* pool = nullptr;
};
