/*
 * Recovery state of the start-up machine: entering it at once sends Success, which restarts
 * service building.
 */
#pragma once

#include "framework/fsm/FSMState.h"
#include "shell/startup/StartupState.h"

class FailedStartupState : public Zelt::Framework::Fsm::FSMState<StartupState, StartupStateEvent> {
public:
    void OnEnter() override;
    // Appends the funnel step "FailedStartupState".
    void OnExit() override;
};
