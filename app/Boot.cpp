/*
 * Hands the scene manager builder functions, not finished scenes. When the boot scene is built,
 * the splash view model is obtained first, from the template or as a bare object, and is then
 * passed to the Init behaviour. The screens register before the bare UI scene is considered, since
 * that scene is only a fallback for theirs.
 */
#include "app/Boot.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/startup/Init.h"
#include "shell/startup/LoadUISceneStartupState.h"
#include "shell/startup/SplashScreenViewModel.h"
#include "ui/scenes/GameScenes.h"

namespace Tessera::App {

namespace {

// Falls through to the bare object when there is no template, no instance, or no view model within
// the instance, so BuildBootScene has one path for all these cases.
SplashScreenViewModel* CreateSplashScreen() {
    if (const Platform::Prefab* splash = Platform::Prefab::Find(Boot::kSplashTemplate)) {
        auto* instance = Platform::Object::Instantiate(*splash);
        if (auto* viewModel = instance ? instance->GetComponentInChildren<SplashScreenViewModel>(true) : nullptr)
            return viewModel;
    }
    auto* object = Platform::GameObject::Create("SplashScreen");
    auto* viewModel = object->AddComponent<SplashScreenViewModel>();
    viewModel->canvasGroup = object->AddComponent<Platform::Ui::CanvasGroup>();
    return viewModel;
}

void BuildBootScene(Platform::Scene&) {
    SplashScreenViewModel* splash = CreateSplashScreen();
    // Init starts everything in its Awake, so its fields are set while its object is inactive.
    auto* boot = Platform::GameObject::Create("Init");
    boot->SetActive(false);
    boot->AddComponent<Init>()->splashScreen = splash;
    boot->SetActive(true);
}

void BuildBareUIScene(Platform::Scene&) { Platform::GameObject::Create("main_popup")->SetActive(false); }

}  // namespace

void Boot::Register() {
    GameScenes::Register();
    Platform::SceneManager::Register(kBootScene, BuildBootScene);
    // The check has a meaning only after GameScenes::Register has run.
    if (!Platform::SceneManager::IsRegistered(LoadUISceneStartupState::SceneName))
        Platform::SceneManager::Register(LoadUISceneStartupState::SceneName, BuildBareUIScene);
}

}  // namespace Tessera::App
