/*
 * Builds the entities that ask the state machine for a change, directly or by way of a transition
 * state.
 */
#include "board/states/GameStateContextExtensions.h"

#include "world/game/GameContext.h"

GameEntity* GameStateContextExtensions::ChangeGameState(GameContext& context) {
    GameEntity* entity = context.CreateEntity();
    entity->isChangeGameState(true);
    return entity;
}

GameEntity* GameStateContextExtensions::ChangeGameStateWithTransition(GameContext& context) {
    GameEntity* next = context.CreateEntity();
    GameEntity* transition = context.CreateEntity();
    transition->isChangeGameState(true);
    transition->isGameStateTransition(true);
    // The follower has no request flag yet, so only the transition is requested for now.
    transition->AddTransitionGameState(next);
    return next;
}
