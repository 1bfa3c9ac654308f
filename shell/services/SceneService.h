#pragma once

#include "framework/services/AbstractService.h"
#include "platform/engine/Routine.h"
#include "shell/services/ISceneService.h"

class GameContext;

namespace Platform {
class GameObject;
}

namespace Zelt::Framework::Services::Mono {
class IMonoService;
}

class SceneService : public Zelt::Framework::Services::AbstractService, public ISceneService {
public:
    // Takes the Game context and AppServices' hub.
    void OnInit() override;
    void OnDestroy() override;

    // Reports progress every frame the load is not done, starting with the frame of the call;
    // once loaded, the scene's entity behaviours get their entities, then onLoaded runs.
    void LoadScene(const std::string& sceneName, Completion onLoaded, Progression progression) override;
    void UnloadScene(const std::string& sceneName, Completion onUnloaded, Progression progression) override;

    // Depth first, children in index order: one new Game entity per object that carries any
    // IEntityBehaviour, handed to each of them in component order.
    static void InitializeEntityBehaviours(Platform::GameObject* root, GameContext& context);

    GameContext* gameContext = nullptr;
    Zelt::Framework::Services::Mono::IMonoService* monoService = nullptr;

private:
    Platform::Routine LoadRoutine(std::string sceneName, Completion onLoaded, Progression progression);
    Platform::Routine UnloadRoutine(std::string sceneName, Completion onUnloaded, Progression progression);
};
