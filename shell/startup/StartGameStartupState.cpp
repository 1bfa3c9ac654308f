#include "shell/startup/StartGameStartupState.h"

#include "board/systems/InputController.h"
#include "platform/engine/GameObject.h"
#include "shell/save/SaveService.h"
#include "shell/services/GameServices.h"
#include "shell/startup/Game.h"
#include "shell/startup/LoadFunnelStep.h"
#include "shell/tutorial/TutorialService.h"
#include "ui/views/UIViews.h"

void StartGameStartupState::OnEnter() {
    Platform::GameObject* game = Platform::GameObject::Create(GameObjectName);
    game->AddComponent<Game>();
    game->AddComponent<InputController>();
    GameServices::Save()->SetGameLaunched(true);
    GameServices::Tutorial()->InitializePanel();
    // Ends the machine: the splash closes and InitializationCompleted is raised before the
    // main popup opens, so its listeners already see the popup opening.
    SendEvent(StartupStateEvent::Success);
    UIViews::Popup::Main.Show();
}

void StartGameStartupState::OnExit() { AddLoadFunnelStep("StartGameStartupState"); }
