// Views of Game entities from the process-wide pool of template instances.
#pragma once

#include "framework/services/AbstractService.h"
#include "shell/services/IViewService.h"

namespace Zelt::Framework::Utils {
class GameObjectPool;
}

class ViewServiceWithPool : public Zelt::Framework::Services::AbstractService, public IViewService {
public:
    void OnInit() override;
    void OnDestroy() override;

    // Without an instance of the entity's Prefab path the entity gets no view.
    void AddView(GameEntity* entity, GameContext* context) override;
    void ReturnView(GameEntity* entity) override;

    Zelt::Framework::Utils::GameObjectPool* pool = nullptr;
};
