#include "shell/startup/FailedStartupState.h"

#include "shell/startup/LoadFunnelStep.h"

// Leads back to InitializeAppServices, which builds a fresh framework registry.
void FailedStartupState::OnEnter() { SendEvent(StartupStateEvent::Success); }

void FailedStartupState::OnExit() { AddLoadFunnelStep("FailedStartupState"); }
