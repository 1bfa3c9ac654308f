/*
 * Turns the outcome of one registry's build into a start-up result. The initialized event becomes
 * Success, while a build exception or a failed service goes to Stop, which reports it and sends no
 * event, so the machine stays in this state. Subscribe adds the handlers before the build and
 * OnExit removes them again.
 */
#include "shell/startup/ServicesStartupState.h"

#include "framework/logging/Dbg.h"
#include "shell/startup/LoadFunnelStep.h"

void ServicesStartupState::Subscribe() {
    // Cleared on each entry, so a state entered again can report a new failure.
    stopped_ = false;
    registry_.onInitialized().Add<&ServicesStartupState::OnServicesInitialized>(this);
    registry_.onFailed().Add<&ServicesStartupState::OnServiceFailed>(this);
}

void ServicesStartupState::BuildServices() {
    try {
        registry_.build();
    } catch (const std::exception& e) {
        StopBuilding(e);
    }
}

void ServicesStartupState::StopBuilding(const std::exception& e) {
    Stop(std::string("Start-up stopped: the ") + registry_.services + " could not be built. " + e.what());
}

void ServicesStartupState::OnServicesInitialized() {
    SendEvent(StartupStateEvent::Success);
    if (registry_.initializedLog) Zelt::Framework::Utils::Dbg::Log(registry_.initializedLog);
}

// Fail is not sent: the Failed state would build the same services again, without end.
void ServicesStartupState::OnServiceFailed(const std::string& service, const std::string& error) {
    Stop("Start-up stopped: the service " + service + " could not start. " + error);
}

void ServicesStartupState::Stop(const std::string& message) {
    // Several failures may arrive in one entry; only the first message since Subscribe is logged
    // and shown.
    if (stopped_) return;
    stopped_ = true;
    Zelt::Framework::Utils::Dbg::LogError(message);
    if (showError) showError(message);
}

void ServicesStartupState::OnExit() {
    registry_.onInitialized().Remove<&ServicesStartupState::OnServicesInitialized>(this);
    registry_.onFailed().Remove<&ServicesStartupState::OnServiceFailed>(this);
    AddLoadFunnelStep(registry_.funnelStep);
}
