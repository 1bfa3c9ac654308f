#pragma once

#include "shell/startup/ServicesStartupState.h"

// Builds the game services; Success once every one is ready. Appends the funnel step
// "InitializeGameServicesStartupState" on exit.
class InitializeGameServicesStartupState : public ServicesStartupState {
public:
    InitializeGameServicesStartupState();
    void OnEnter() override;
};
