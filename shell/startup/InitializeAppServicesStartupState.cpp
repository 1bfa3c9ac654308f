#include "shell/startup/InitializeAppServicesStartupState.h"

#include "shell/services/AppServices.h"
#include "shell/startup/LoadFunnelStep.h"

void InitializeAppServicesStartupState::OnEnter() {
    // First: the registry hands the handlers present now to the locator it builds.
    AppServices::OnInitialized().Add<&InitializeAppServicesStartupState::OnServicesInitialized>(this);
    AppServices::Initialize();
}

void InitializeAppServicesStartupState::OnServicesInitialized() { SendEvent(StartupStateEvent::Success); }

void InitializeAppServicesStartupState::OnExit() {
    AppServices::OnInitialized().Remove<&InitializeAppServicesStartupState::OnServicesInitialized>(this);
    AddLoadFunnelStep("InitializeAppServicesStartupState");
}
