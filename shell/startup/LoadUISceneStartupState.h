/*
 * Holds start-up in this state while the scene named by SceneName loads, and records a funnel step
 * on leaving.
 */
#pragma once

#include "framework/fsm/FSMState.h"
#include "shell/startup/StartupState.h"

class LoadUISceneStartupState : public Zelt::Framework::Fsm::FSMState<StartupState, StartupStateEvent> {
public:
    void OnEnter() override;
    // Appends the funnel step "LoadUISceneStartupState".
    void OnExit() override;

    static constexpr const char* SceneName = "UI";
};
