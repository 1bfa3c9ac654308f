/*
 * Loads and unloads scenes additively through coroutines on the application hub, polling the
 * engine's operation once a frame. After a load it walks the new scene's objects and gives
 * entities to those with entity behaviours, before the caller hears that the scene is ready.
 * OnInit must run first, as it fetches the Game context and the hub that the routines use.
 */
#include "shell/services/SceneService.h"

#include "framework/services/IMonoService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "shell/services/AppServices.h"
#include "shell/services/IEntityBehaviour.h"
#include "world/contexts/Contexts.h"

using Zelt::Framework::Services::ServiceStatus;

void SceneService::OnInit() {
    gameContext = Contexts::sharedInstance().game.get();
    // Throws when the application registry has no hub, so that registry must be filled before this
    // service starts.
    monoService = AppServices::Mono();
    Status = ServiceStatus::INITIALIZED;
}

void SceneService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void SceneService::LoadScene(const std::string& sceneName, Completion onLoaded, Progression progression) {
    monoService->AttachCoroutine(LoadRoutine(sceneName, std::move(onLoaded), std::move(progression)));
}

void SceneService::UnloadScene(const std::string& sceneName, Completion onUnloaded, Progression progression) {
    monoService->AttachCoroutine(UnloadRoutine(sceneName, std::move(onUnloaded), std::move(progression)));
}

// The name and callbacks are taken by value because the coroutine outlives the LoadScene call and
// its arguments.
Platform::Routine SceneService::LoadRoutine(std::string sceneName, Completion onLoaded, Progression progression) {
    auto operation = Platform::SceneManager::LoadSceneAsync(sceneName, Platform::LoadSceneMode::Additive);
    // An unknown scene has no operation (the scene manager logged it); that load never ends.
    while (!operation || !operation->isDone()) {
        // Reported before each wait and not after the last one, so a caller may never see exactly
        // 1 and should rely on onLoaded for the end.
        if (progression) progression(operation ? operation->progress() : 0.f);
        co_await Platform::Wait::NextFrame();
    }
    Platform::Scene scene = Platform::SceneManager::GetSceneByName(sceneName);
    for (Platform::GameObject* root : scene.GetRootGameObjects()) InitializeEntityBehaviours(root, *gameContext);
    if (onLoaded) onLoaded();
}

Platform::Routine SceneService::UnloadRoutine(std::string sceneName, Completion onUnloaded, Progression progression) {
    auto operation = Platform::SceneManager::UnloadSceneAsync(sceneName);
    // Unlike a load, an unload without an operation skips the loop and goes straight to
    // onUnloaded.
    while (operation && !operation->isDone()) {
        if (progression) progression(operation->progress());
        co_await Platform::Wait::NextFrame();
    }
    if (onUnloaded) onUnloaded();
}

void SceneService::InitializeEntityBehaviours(Platform::GameObject* root, GameContext& context) {
    if (!root) return;
    auto behaviours = root->GetComponents<IEntityBehaviour>();
    if (!behaviours.empty()) {
        // One entity is shared by all behaviours of an object. A root with two behaviours and a
        // child with one gives two entities and three Initialize calls; an object with none gets
        // no entity, but its children are still visited.
        GameEntity* entity = context.CreateEntity();
        for (IEntityBehaviour* behaviour : behaviours) behaviour->Initialize(entity);
    }
    Platform::Transform* transform = root->transform();
    for (int i = 0; i < transform->childCount(); ++i) InitializeEntityBehaviours(transform->GetChild(i)->gameObject(), context);
}
