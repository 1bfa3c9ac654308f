#pragma once

#include <functional>
#include <string>

#include "framework/fsm/FSMState.h"
#include "shell/startup/StartupState.h"

class InitializeAppServicesStartupState : public Zelt::Framework::Fsm::FSMState<StartupState, StartupStateEvent> {
public:
    void OnEnter() override;
    // Appends the funnel step "InitializeAppServicesStartupState".
    void OnExit() override;

    // Shows a start-up error to the player (the splash screen); may be empty.
    std::function<void(const std::string&)> showError;

private:
    void OnServicesInitialized();
    void OnServiceFailed(const std::string& service, const std::string& error);
    void Stop(const std::string& message);
    bool stopped_ = false;
};
