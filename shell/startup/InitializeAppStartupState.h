/*
 * Start state of the machine: it finishes its work on entry and waits for nothing.
 */
#pragma once

#include "framework/fsm/FSMState.h"
#include "shell/startup/StartupState.h"

class InitializeAppStartupState : public Zelt::Framework::Fsm::FSMState<StartupState, StartupStateEvent> {
public:
    void OnEnter() override;
    // Appends the funnel step "InitializeAppStartupState".
    void OnExit() override;
};
