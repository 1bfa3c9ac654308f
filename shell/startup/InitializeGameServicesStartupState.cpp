#include "shell/startup/InitializeGameServicesStartupState.h"

#include "framework/logging/Dbg.h"
#include "shell/services/GameServices.h"
#include "shell/startup/LoadFunnelStep.h"

void InitializeGameServicesStartupState::OnEnter() {
    GameServices::OnInitialized().Add<&InitializeGameServicesStartupState::OnServicesInitialized>(this);
    GameServices::Initialize();
}

void InitializeGameServicesStartupState::OnServicesInitialized() {
    SendEvent(StartupStateEvent::Success);
    Zelt::Framework::Utils::Dbg::Log("Initialized Game services");
}

void InitializeGameServicesStartupState::OnExit() {
    GameServices::OnInitialized().Remove<&InitializeGameServicesStartupState::OnServicesInitialized>(this);
    AddLoadFunnelStep("InitializeGameServicesStartupState");
}
