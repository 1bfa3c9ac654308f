#pragma once

#include "framework/fsm/FSMState.h"
#include "shell/startup/StartupState.h"

class InitializeAppServicesStartupState : public Zelt::Framework::Fsm::FSMState<StartupState, StartupStateEvent> {
public:
    void OnEnter() override;
    // Appends the funnel step "InitializeAppServicesStartupState".
    void OnExit() override;

private:
    void OnServicesInitialized();
};
