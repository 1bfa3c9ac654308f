/*
 * A pass-through step of start-up: entering it sends Success at once, and leaving it records a
 * funnel step.
 */
#pragma once

#include "framework/fsm/FSMState.h"
#include "shell/startup/StartupState.h"

class LoadSaveDataStartupState : public Zelt::Framework::Fsm::FSMState<StartupState, StartupStateEvent> {
public:
    void OnEnter() override;
    // Appends the funnel step "LoadSaveDataStartupState".
    void OnExit() override;
};
