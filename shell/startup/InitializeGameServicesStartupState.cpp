#include "shell/startup/InitializeGameServicesStartupState.h"

#include <exception>

#include "framework/logging/Dbg.h"
#include "shell/services/GameServices.h"
#include "shell/startup/LoadFunnelStep.h"

void InitializeGameServicesStartupState::OnEnter() {
    stopped_ = false;
    GameServices::OnInitialized().Add<&InitializeGameServicesStartupState::OnServicesInitialized>(this);
    GameServices::OnFailed().Add<&InitializeGameServicesStartupState::OnServiceFailed>(this);
    try {
        GameServices::Initialize();
    } catch (const std::exception& e) {
        Stop(std::string("Start-up stopped: the game services could not be built. ") + e.what());
    }
}

void InitializeGameServicesStartupState::OnServicesInitialized() {
    SendEvent(StartupStateEvent::Success);
    Zelt::Framework::Utils::Dbg::Log("Initialized Game services");
}

// Fail is not sent: the Failed state would build the same services again, without end.
void InitializeGameServicesStartupState::OnServiceFailed(const std::string& service, const std::string& error) {
    Stop("Start-up stopped: the service " + service + " could not start. " + error);
}

void InitializeGameServicesStartupState::Stop(const std::string& message) {
    if (stopped_) return;
    stopped_ = true;
    Zelt::Framework::Utils::Dbg::LogError(message);
    if (showError) showError(message);
}

void InitializeGameServicesStartupState::OnExit() {
    GameServices::OnInitialized().Remove<&InitializeGameServicesStartupState::OnServicesInitialized>(this);
    GameServices::OnFailed().Remove<&InitializeGameServicesStartupState::OnServiceFailed>(this);
    AddLoadFunnelStep("InitializeGameServicesStartupState");
}
