// Requests of a game-state change: a new Game entity carrying the request flag.
#pragma once

class GameContext;
class GameEntity;

struct GameStateContextExtensions {
    // A new entity with ChangeGameState.
    static GameEntity* ChangeGameState(GameContext& context);
    // Creates the follower N first, then the transition state T (ChangeGameState,
    // GameStateTransition, TransitionGameState -> N) that the machine enters first; returns N.
    static GameEntity* ChangeGameStateWithTransition(GameContext& context);
};
