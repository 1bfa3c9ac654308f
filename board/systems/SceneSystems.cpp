/*
 * Two reactive systems hand scene names to the scene service and write its answers back onto the
 * entity as components. A load goes from progress values in SceneLoading to the SceneLoaded flag,
 * which shuts the entity out of the load filter and lets it through the unload filter. The answers
 * arrive through callbacks wrapped by ForEntity, so a late one cannot touch an entity that has
 * been reused.
 */
#include "board/systems/SceneSystems.h"

#include <memory>

#include "shell/services/GameServices.h"
#include "shell/services/ISceneService.h"
#include "world/contexts/Contexts.h"
#include "world/game/GameComponentsLookup.h"
#include "world/game/GameMatcher.h"

using L = GameComponentsLookup;

namespace {
ISceneService* Service(ISceneService* given) { return given ? given : GameServices::Scene(); }

// The callbacks outlive the frame: they act only while the entity is the one they were made for
// (not destroyed, not handed out again as a new entity).
template <typename F>
auto ForEntity(GameEntity* entity, F f) {
    // Read now and compared at call time, because the pointer stays the same on reuse: made for
    // index 7 and handed out again as 12, the entity fails the test and the callback does nothing.
    const int creationIndex = entity->creationIndex();
    return [entity, creationIndex, f](auto... args) {
        if (entity->isEnabled() && entity->creationIndex() == creationIndex) f(*entity, args...);
    };
}
}  // namespace

SceneSystems::SceneSystems(Contexts& contexts, ISceneService* sceneService) : Feature("SceneSystems") {
    Add(std::make_unique<LoadSceneSystem>(contexts, sceneService));
    Add(std::make_unique<UnloadSceneSystem>(contexts, sceneService));
}

LoadSceneSystem::LoadSceneSystem(Contexts& contexts, ISceneService* sceneService)
    : ReactiveSystem(*contexts.game, GameMatcher::Scene().Added()), sceneService_(Service(sceneService)) {}

void LoadSceneSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        sceneService_->LoadScene(entity->scene()->name, ForEntity(entity, [](GameEntity& e) {
                                     // A load that reported no progress never got the component,
                                     // so its presence is tested before the removal.
                                     if (e.hasSceneLoading()) e.RemoveSceneLoading();
                                     e.isSceneLoaded(true);
                                 }),
                                 ForEntity(entity, [](GameEntity& e, float value) { e.ReplaceSceneLoading(value); }));
    }
}

// An unload requested while SceneLoading is present waits: the entity matches only when that
// component goes, and the load callback sets SceneLoaded right after removing it, which the filter
// asks for.
UnloadSceneSystem::UnloadSceneSystem(Contexts& contexts, ISceneService* sceneService)
    : ReactiveSystem(*contexts.game,
                     GameMatcher::AllOf({L::Scene, L::UnloadScene}).NoneOf({L::SceneLoading}).Added()),
      sceneService_(Service(sceneService)) {}

void UnloadSceneSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        sceneService_->UnloadScene(entity->scene()->name, ForEntity(entity, [](GameEntity& e) { e.isSceneUnloaded(true); }),
                                   ForEntity(entity, [](GameEntity& e, float value) { e.ReplaceSceneUnloading(value); }));
    }
}
