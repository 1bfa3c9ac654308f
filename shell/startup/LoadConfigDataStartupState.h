#pragma once

#include "framework/fsm/FSMState.h"
#include "shell/startup/StartupState.h"
#include <functional>
#include <string>

class LoadConfigDataStartupState : public Zelt::Framework::Fsm::FSMState<StartupState, StartupStateEvent> {
public:
    void OnEnter() override;
    // Appends the funnel step "LoadConfigDataStartupState".
    void OnExit() override;

    // Shows a configuration error to the player (the splash screen); may be empty.
    std::function<void(const std::string&)> showError;
};
