/*
 * Moves the game from one state entity to the next through flags: a request marks the new state,
 * the active one exits, the new one enters, and it then becomes active. Each system reacts to
 * flags set earlier and sets the next. The GameStateTransition flag holds a new state in its
 * entering step, and with it the end of the old one's exit.
 */
#include "board/systems/GameStateSystems.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "framework/logging/Dbg.h"
#include "platform/ecs/EcsException.h"
#include "platform/engine/Time.h"
#include "world/contexts/Contexts.h"
#include "world/game/GameComponentsLookup.h"
#include "world/game/GameContext.h"
#include "world/game/GameMatcher.h"

using Zelt::Framework::Utils::Dbg;
using L = GameComponentsLookup;

namespace {
std::string Line(const char* what, const GameEntity* entity) {
    return fmt::format("[{}] {} {}", Platform::Time::frameCount(), what, entity ? entity->ToString() : "null");
}
// Requested and entering, and not held by a transition animation.
Platform::Ecs::TriggerOnEvent EnteringWithoutTransition() {
    // Also fires when GameStateTransition is taken off a state that is already entering, which is
    // how an ended animation lets the machine go on.
    return GameMatcher::AllOf({L::ChangeGameState, L::OnEnteringGameState}).NoneOf({L::GameStateTransition}).Added();
}
}  // namespace

GameStateSystems::GameStateSystems(Contexts& contexts) : Feature("GameStateSystems") {
    // Added in reverse of the flow, so a flag set in one pass is acted on in the next. With active
    // state A and an unheld request N, pass 1 marks A exiting, 2 marks N entering, 3 marks A
    // exited, 4 marks N entered, and 5 destroys A and makes N active. With no active state, N
    // starts entering in pass 1 and is active in pass 3.
    Add(std::make_unique<UpdateActiveGameStateSystem>(contexts));
    Add(std::make_unique<CompleteEnteringNewGameStateSystem>(contexts));
    Add(std::make_unique<CompleteExitingActiveGameStateSystem>(contexts));
    Add(std::make_unique<StartEnteringNewGameStateSystem>(contexts));
    Add(std::make_unique<StartExitingActiveGameStateSystem>(contexts));
}

UpdateActiveGameStateSystem::UpdateActiveGameStateSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::AllOf({L::ChangeGameState, L::OnEnteredGameState}).Added()),
      game_(*contexts.game) {}

bool UpdateActiveGameStateSystem::Filter(GameEntity& entity) {
    return entity.isOnEnteredGameState() && entity.isChangeGameState();
}

void UpdateActiveGameStateSystem::Execute(std::vector<GameEntity*>& entities) {
    if (entities.size() != 1)
        throw Platform::Ecs::GroupSingleEntityException(
            "Cannot get the single entity from " + std::to_string(entities.size()) + " entered game states!",
            "Game states are requested one at a time, each after the previous one became active.");
    // The old state goes first, so the two do not carry ActiveGameState together.
    if (GameEntity* active = game_.activeGameStateEntity()) active->Destroy();
    GameEntity* entity = entities.front();
    entity->isActiveGameState(true);
    // Clearing the request frees the machine for the next one.
    entity->isChangeGameState(false);
    entity->isOnEnteringGameState(false);
    entity->isOnEnteredGameState(false);
}

CompleteEnteringNewGameStateSystem::CompleteEnteringNewGameStateSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, std::vector<Platform::Ecs::TriggerOnEvent>{
                                         EnteringWithoutTransition(), GameMatcher::OnExitedGameState().Added()}),
      game_(*contexts.game) {}

bool CompleteEnteringNewGameStateSystem::Filter(GameEntity&) {
    // Which entity triggered does not matter; a new state may finish entering only with no active
    // state or one that has exited.
    GameEntity* active = game_.activeGameStateEntity();
    return active == nullptr || active->isOnExitedGameState();
}

void CompleteEnteringNewGameStateSystem::Execute(std::vector<GameEntity*>&) {
    GameEntity* requested = game_.changeGameStateEntity();
    // An exited flag can trigger this with no request pending.
    if (requested == nullptr) return;
    requested->isOnEnteredGameState(true);
    Dbg::Log(Line("Entered", requested));
}

CompleteExitingActiveGameStateSystem::CompleteExitingActiveGameStateSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, EnteringWithoutTransition()), game_(*contexts.game) {}

bool CompleteExitingActiveGameStateSystem::Filter(GameEntity&) {
    GameEntity* active = game_.activeGameStateEntity();
    return active != nullptr && active->isOnExitingGameState();
}

void CompleteExitingActiveGameStateSystem::Execute(std::vector<GameEntity*>&) {
    // Filter lets this run only with an active state, so the pointer is used without a null check.
    GameEntity* active = game_.activeGameStateEntity();
    active->isOnExitedGameState(true);
    Dbg::Log(Line("Exited", active));
}

StartEnteringNewGameStateSystem::StartEnteringNewGameStateSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, std::vector<Platform::Ecs::TriggerOnEvent>{
                                         GameMatcher::ChangeGameState().Added(),
                                         GameMatcher::OnExitingGameState().Added()}),
      game_(*contexts.game) {}

bool StartEnteringNewGameStateSystem::Filter(GameEntity&) {
    // An exiting flag also triggers this system; without a request, Execute would have no entity
    // to mark.
    if (!game_.isChangeGameState()) return false;
    GameEntity* active = game_.activeGameStateEntity();
    return active == nullptr || active->isOnExitingGameState();
}

void StartEnteringNewGameStateSystem::Execute(std::vector<GameEntity*>&) {
    GameEntity* requested = game_.changeGameStateEntity();
    requested->isOnEnteringGameState(true);
    Dbg::Log(Line("Entering", requested));
}

StartExitingActiveGameStateSystem::StartExitingActiveGameStateSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::ChangeGameState().Added()), game_(*contexts.game) {}

bool StartExitingActiveGameStateSystem::Filter(GameEntity& entity) {
    // With no active state there is nothing to exit, and StartEnteringNewGameStateSystem takes the
    // request directly.
    return entity.isChangeGameState() && game_.isActiveGameState();
}

void StartExitingActiveGameStateSystem::Execute(std::vector<GameEntity*>&) {
    GameEntity* active = game_.activeGameStateEntity();
    active->isOnExitingGameState(true);
    Dbg::Log(Line("Exiting", active));
}
