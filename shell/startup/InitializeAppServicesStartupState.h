#pragma once

#include <functional>
#include <string>

#include "platform/engine/Routine.h"
#include "shell/startup/ServicesStartupState.h"

namespace Platform {
class Behaviour;
}

// Builds the framework services once the save file is free; Success once every one is ready.
// Appends the funnel step "InitializeAppServicesStartupState" on exit.
class InitializeAppServicesStartupState : public ServicesStartupState {
public:
    InitializeAppServicesStartupState();
    void OnEnter() override;
    void OnExit() override;

    // How long start-up waits for a save file that another program holds.
    static constexpr float LockWaitSeconds = 5.f;
    static constexpr float LockRetrySeconds = 0.25f;

    // Shows what start-up waits for (empty: nothing); may be empty.
    std::function<void(const std::string&)> showStatus;
    // Runs the wait for a locked save file across frames; without one a locked file stops start-up.
    Platform::Behaviour* host = nullptr;

private:
    Platform::Routine WaitForStore();
    Platform::RoutineHandle wait_;
};
