/*
 * Starts the scene load on entry and passes its progress to CurrentProgression. Success is sent
 * from the first callback given to LoadScene, not from OnEnter itself.
 */
#include "shell/startup/LoadUISceneStartupState.h"

#include "shell/services/GameServices.h"
#include "shell/services/ISceneService.h"
#include "shell/startup/LoadFunnelStep.h"

void LoadUISceneStartupState::OnEnter() {
    GameServices::Scene()->LoadScene(
        SceneName, [this] { SendEvent(StartupStateEvent::Success); },
        [this](float progress) { CurrentProgression(progress); });
}

void LoadUISceneStartupState::OnExit() { AddLoadFunnelStep("LoadUISceneStartupState"); }
