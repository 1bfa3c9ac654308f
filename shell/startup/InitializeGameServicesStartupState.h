#pragma once

#include "framework/fsm/FSMState.h"
#include "shell/startup/StartupState.h"

class InitializeGameServicesStartupState : public Zelt::Framework::Fsm::FSMState<StartupState, StartupStateEvent> {
public:
    void OnEnter() override;
    // Appends the funnel step "InitializeGameServicesStartupState".
    void OnExit() override;

private:
    void OnServicesInitialized();
};
