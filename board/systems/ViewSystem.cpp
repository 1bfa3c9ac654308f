/*
 * Hands each entity that passes the filter to the view service together with the Game context; the
 * service is chosen once, in the constructor.
 */
#include "board/systems/ViewSystem.h"

#include "shell/services/GameServices.h"
#include "shell/services/IViewService.h"
#include "world/contexts/Contexts.h"
#include "world/game/GameMatcher.h"

ViewSystem::ViewSystem(Contexts& contexts, IViewService* viewService)
    : ReactiveSystem(*contexts.game, GameMatcher::Prefab().Added()),
      game_(*contexts.game),
      viewService_(viewService ? viewService : GameServices::View()) {}

void ViewSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) viewService_->AddView(entity, &game_);
}
