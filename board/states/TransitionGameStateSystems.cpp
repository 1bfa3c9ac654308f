/*
 * Ties the transition screen to the state machine through the GameStateTransition flag, which
 * holds a state in its entering step. When a transition state starts entering, the screen appears
 * and the end of that animation drops the hold. Once the state has entered, its follower is
 * requested with a hold of its own, which the disappear animation drops.
 */
#include "board/states/TransitionGameStateSystems.h"

#include <string>

#include "board/states/GameStateTransitionUI.h"
#include "platform/ecs/EcsException.h"
#include "ui/framework/UIManager.h"
#include "world/contexts/Contexts.h"
#include "world/game/GameComponentsLookup.h"
#include "world/game/GameMatcher.h"

using L = GameComponentsLookup;

namespace {
GameEntity& Single(std::vector<GameEntity*>& entities) {
    if (entities.size() != 1)
        throw Platform::Ecs::GroupSingleEntityException(
            "Cannot get the single entity from " + std::to_string(entities.size()) + " transition states!",
            "Game states are requested one at a time.");
    return *entities.front();
}
// Clears the hold when the animation ends, unless the entity went away (or was reused) meanwhile.
GameStateTransitionUI::Callback Release(GameEntity* entity) {
    const int creationIndex = entity->creationIndex();
    // The stored callback can outlive this use of the entity: if it was made at creation index 7
    // and the entity now has index 8, the new user's flag stays untouched.
    return [entity, creationIndex] {
        if (entity->isEnabled() && entity->creationIndex() == creationIndex) entity->isGameStateTransition(false);
    };
}
}  // namespace

EnteringTransitionGameStateSystem::EnteringTransitionGameStateSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::AllOf({L::TransitionGameState, L::OnEnteringGameState}).Added()) {}

bool EnteringTransitionGameStateSystem::Filter(GameEntity& entity) {
    return entity.hasTransitionGameState() && entity.isOnEnteringGameState();
}

void EnteringTransitionGameStateSystem::Execute(std::vector<GameEntity*>& entities) {
    GameEntity& transition = Single(entities);
    auto done = Release(&transition);
    // Without the screen there is nothing to wait for.
    if (auto* ui = Zelt::UI::UIManager::GetModule<GameStateTransitionUI>()) {
        ui->AnimateAppear(std::move(done));
    } else {
        done();
    }
}

EnteredTransitionGameStateSystem::EnteredTransitionGameStateSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::AllOf({L::TransitionGameState, L::OnEnteredGameState}).Added()) {}

bool EnteredTransitionGameStateSystem::Filter(GameEntity& entity) {
    // UpdateActiveGameStateSystem clears OnEnteredGameState, so this system has to run before it
    // does, or the transition is filtered out.
    return entity.hasTransitionGameState() && entity.isOnEnteredGameState();
}

void EnteredTransitionGameStateSystem::Execute(std::vector<GameEntity*>& entities) {
    GameEntity* next = Single(entities).transitionGameState()->nextGameStateEntity;
    if (next == nullptr || !next->isEnabled()) return;
    next->isChangeGameState(true);
    // The hold goes on before the animation starts, as the screen may complete at once; set
    // afterwards, it would not be dropped.
    next->isGameStateTransition(true);
    auto done = Release(next);
    if (auto* ui = Zelt::UI::UIManager::GetModule<GameStateTransitionUI>()) {
        ui->AnimateDisappear(std::move(done));
    } else {
        done();
    }
}
