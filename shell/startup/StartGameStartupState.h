/*
 * Creates the game object with its components, marks the game as launched, then sends Success and
 * opens the main popup.
 */
#pragma once

#include "framework/fsm/FSMState.h"
#include "shell/startup/StartupState.h"

class StartGameStartupState : public Zelt::Framework::Fsm::FSMState<StartupState, StartupStateEvent> {
public:
    void OnEnter() override;
    // Appends the funnel step "StartGameStartupState".
    void OnExit() override;

    static constexpr const char* GameObjectName = "_Game";
};
