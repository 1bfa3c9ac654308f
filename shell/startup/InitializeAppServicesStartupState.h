#pragma once

#include <functional>
#include <string>

#include "framework/fsm/FSMState.h"
#include "platform/engine/Routine.h"
#include "shell/startup/StartupState.h"

namespace Platform {
class Behaviour;
}

class InitializeAppServicesStartupState : public Zelt::Framework::Fsm::FSMState<StartupState, StartupStateEvent> {
public:
    void OnEnter() override;
    // Appends the funnel step "InitializeAppServicesStartupState".
    void OnExit() override;

    // How long start-up waits for a save file that another program holds.
    static constexpr float LockWaitSeconds = 5.f;
    static constexpr float LockRetrySeconds = 0.25f;

    // Shows a start-up error to the player (the splash screen); may be empty.
    std::function<void(const std::string&)> showError;
    // Shows what start-up waits for (empty: nothing); may be empty.
    std::function<void(const std::string&)> showStatus;
    // Runs the wait for a locked save file across frames; without one a locked file stops start-up.
    Platform::Behaviour* host = nullptr;

private:
    void BuildServices();
    Platform::Routine WaitForStore();
    void OnServicesInitialized();
    void OnServiceFailed(const std::string& service, const std::string& error);
    void Stop(const std::string& message);
    bool stopped_ = false;
    Platform::RoutineHandle wait_;
};
