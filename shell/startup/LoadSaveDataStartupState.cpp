#include "shell/startup/LoadSaveDataStartupState.h"

#include "shell/startup/LoadFunnelStep.h"

// The save rows are read by the next state.
void LoadSaveDataStartupState::OnEnter() { SendEvent(StartupStateEvent::Success); }

void LoadSaveDataStartupState::OnExit() { AddLoadFunnelStep("LoadSaveDataStartupState"); }
