// What the two service start-up states share: each subscribes to its registry's outcome, builds
// the registry's services, and stops start-up with a message for the player when that fails.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "framework/fsm/FSMState.h"
#include "platform/core/Event.h"
#include "shell/startup/StartupState.h"

class ServicesStartupState : public Zelt::Framework::Fsm::FSMState<StartupState, StartupStateEvent> {
public:
    // Appends the state's funnel step.
    void OnExit() override;

    // Shows a start-up error to the player (the splash screen); may be empty.
    std::function<void(const std::string&)> showError;

protected:
    // One registry's outcome events and builder, with the texts this state writes.
    struct Registry {
        Platform::Event<>& (*onInitialized)();
        Platform::Event<const std::string&, const std::string&>& (*onFailed)();
        void (*build)();
        const char* services;        // as in "the game services could not be built"
        const char* funnelStep;
        const char* initializedLog;  // logged once Success is sent; null for none
    };

    explicit ServicesStartupState(const Registry& registry) : registry_(registry) {}

    // First in OnEnter: the registry hands the handlers present now to the locator it builds.
    void Subscribe();
    void BuildServices();
    void StopBuilding(const std::exception& e);
    // Logs the error and shows it, once per entry.
    void Stop(const std::string& message);

private:
    void OnServicesInitialized();
    void OnServiceFailed(const std::string& service, const std::string& error);

    Registry registry_;
    bool stopped_ = false;
};
