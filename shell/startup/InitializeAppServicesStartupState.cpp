#include "shell/startup/InitializeAppServicesStartupState.h"

#include <exception>

#include "framework/logging/Dbg.h"
#include "shell/services/AppServices.h"
#include "shell/startup/LoadFunnelStep.h"

void InitializeAppServicesStartupState::OnEnter() {
    stopped_ = false;
    // First: the registry hands the handlers present now to the locator it builds.
    AppServices::OnInitialized().Add<&InitializeAppServicesStartupState::OnServicesInitialized>(this);
    AppServices::OnFailed().Add<&InitializeAppServicesStartupState::OnServiceFailed>(this);
    try {
        AppServices::Initialize();
    } catch (const std::exception& e) {
        Stop(std::string("Start-up stopped: the framework services could not be built. ") + e.what());
    }
}

void InitializeAppServicesStartupState::OnServicesInitialized() { SendEvent(StartupStateEvent::Success); }

// Fail is not sent: the Failed state would build the same services again, without end.
void InitializeAppServicesStartupState::OnServiceFailed(const std::string& service, const std::string& error) {
    Stop("Start-up stopped: the service " + service + " could not start. " + error);
}

void InitializeAppServicesStartupState::Stop(const std::string& message) {
    if (stopped_) return;
    stopped_ = true;
    Zelt::Framework::Utils::Dbg::LogError(message);
    if (showError) showError(message);
}

void InitializeAppServicesStartupState::OnExit() {
    AppServices::OnInitialized().Remove<&InitializeAppServicesStartupState::OnServicesInitialized>(this);
    AppServices::OnFailed().Remove<&InitializeAppServicesStartupState::OnServiceFailed>(this);
    AddLoadFunnelStep("InitializeAppServicesStartupState");
}
