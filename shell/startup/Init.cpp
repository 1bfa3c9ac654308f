/*
 * Assembles the start-up machine and connects it to the splash screen. Awake prepares the
 * configuration readers, creates the states, wires the transitions and trackers, and only then
 * starts the machine. From there control comes back through callbacks: OnProgression moves the
 * bar, ShowError takes messages from the states, and OnCompleted closes the splash and announces
 * the end. The splash screen is optional, so each use of it is guarded by a null check.
 */
#include "shell/startup/Init.h"

#include <algorithm>

#include "framework/script/PrintZeltScriptFunction.h"
#include "framework/script/RandomNumberZeltScriptFunction.h"
#include "framework/script/WeightedRandomZeltScriptFunction.h"
#include "framework/script/ZeltScript.h"
#include "meta/ProgressionParseSteps.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/currency/AddInfiniteCurrencyInfiniteZeltScriptFunction.h"
#include "meta/recharge/CurrencyConfigHooks.h"
#include "meta/shop/GetItemChestRarityZSF.h"
#include "meta/shop/ShopConfigParseSteps.h"
#include "platform/engine/GameObject.h"
#include "shell/analytics/AppLoadFunnelEventController.h"
#include "shell/services/AppServices.h"
#include "shell/services/StartupEvents.h"
#include "shell/startup/FailedStartupState.h"
#include "shell/startup/InitializeAppServicesStartupState.h"
#include "shell/startup/InitializeAppStartupState.h"
#include "shell/startup/InitializeGameServicesStartupState.h"
#include "shell/startup/LoadConfigDataStartupState.h"
#include "shell/startup/LoadFunnelStep.h"
#include "shell/startup/LoadPlayerDataStartupState.h"
#include "shell/startup/LoadSaveDataStartupState.h"
#include "shell/startup/LoadUISceneStartupState.h"
#include "shell/startup/SplashScreenViewModel.h"
#include "shell/startup/StartGameStartupState.h"

using Zelt::Framework::Utils::ZeltScript::ZeltScript;

Platform::Event<Init*>& Init::InitializationCompleted() { return StartupEvents::InitializationCompleted(); }

void Init::RegisterConfigurationReaders() {
    // Configuration texts call these functions by the quoted names, so renaming one here breaks
    // each text that still uses the old name.
    ZeltScript::AddFunction<PrintZeltScriptFunction>("Print");
    ZeltScript::AddFunction<RandomNumberZeltScriptFunction>("RandomNumber");
    ZeltScript::AddFunction<WeightedRandomZeltScriptFunction>("WeightedRandom");
    ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
    ZeltScript::AddFunction<AddInfiniteCurrencyInfiniteZeltScriptFunction>("AddInfiniteCurrency");
    ZeltScript::AddFunction<GetItemChestRarityZSF>("GetItemChestRarity");

    // Parse steps fill the derived fields of configuration components as each is read, so they
    // (and the script functions their texts name) are in place before the configuration loads.
    ShopConfigParseSteps::Register();
    ProgressionParseSteps::Register();
    CurrencyConfigHooks::Register();
}

void Init::Awake() {
    // The engine's UI event system is one process-wide facility, so there is never a second one
    // to give way to; the boot scene's object only needs to be active.
    if (eventSystem) eventSystem->SetActive(true);

    // Has to run before the machine starts, because the machine's LoadConfigData state reads the
    // configuration that depends on it.
    RegisterConfigurationReaders();

    // It subscribes itself to AppServices::OnInitialized at once, before the registry is built.
    gameObject()->AddComponent<AppLoadFunnelEventController>();

    fsm_ = std::make_unique<Machine>();
    // Four states receive a copy of this callback. It captures this object by raw pointer, so the
    // states must not call it after the Init is gone.
    auto showError = [this](const std::string& message) { ShowError(message); };
    auto loadConfig = std::make_shared<LoadConfigDataStartupState>();
    loadConfig->showError = showError;
    auto loadPlayer = std::make_shared<LoadPlayerDataStartupState>();
    loadPlayer->showError = showError;
    // The final argument marks the state the machine starts in; it is true for this one alone.
    fsm_->AddState(StartupState::InitializeApp, std::make_shared<InitializeAppStartupState>(), true);
    auto appServices = std::make_shared<InitializeAppServicesStartupState>();
    appServices->showError = showError;
    appServices->showStatus = [this](const std::string& status) {
        if (splashScreen) splashScreen->Status(status);
    };
    // This behaviour runs the coroutine that waits for a locked save file; without a host, a
    // locked file would stop start-up at once.
    appServices->host = this;
    auto gameServices = std::make_shared<InitializeGameServicesStartupState>();
    gameServices->showError = showError;
    fsm_->AddState(StartupState::InitializeAppServices, appServices, false);
    fsm_->AddState(StartupState::InitializeGameServices, gameServices, false);
    fsm_->AddState(StartupState::LoadUIScene, std::make_shared<LoadUISceneStartupState>(), false);
    fsm_->AddState(StartupState::LoadConfigData, loadConfig, false);
    fsm_->AddState(StartupState::LoadSaveData, std::make_shared<LoadSaveDataStartupState>(), false);
    fsm_->AddState(StartupState::LoadPlayerData, loadPlayer, false);
    fsm_->AddState(StartupState::StartGame, std::make_shared<StartGameStartupState>(), false);
    fsm_->AddState(StartupState::Failed, std::make_shared<FailedStartupState>(), false);
    // Fail leads to Failed from whichever state sends it, and Failed goes straight back to
    // building the framework services. A state whose error would recur on each attempt should
    // therefore show it and stay put, as LoadConfigData does, or start-up would loop without end.
    fsm_->AddAnyTransition(StartupStateEvent::Fail, StartupState::Failed);
    // The way back skips InitializeApp, so its log lines, frame rate and input settings are not
    // repeated.
    fsm_->AddTransition(StartupState::Failed, StartupStateEvent::Success, StartupState::InitializeAppServices);
    fsm_->AddTransition(StartupState::InitializeApp, StartupStateEvent::Success, StartupState::InitializeAppServices);
    fsm_->AddTransition(StartupState::InitializeAppServices, StartupStateEvent::Success, StartupState::InitializeGameServices);
    fsm_->AddTransition(StartupState::InitializeGameServices, StartupStateEvent::Success, StartupState::LoadUIScene);
    fsm_->AddTransition(StartupState::LoadUIScene, StartupStateEvent::Success, StartupState::LoadConfigData);
    fsm_->AddTransition(StartupState::LoadConfigData, StartupStateEvent::Success, StartupState::LoadSaveData);
    fsm_->AddTransition(StartupState::LoadSaveData, StartupStateEvent::Success, StartupState::LoadPlayerData);
    fsm_->AddTransition(StartupState::LoadPlayerData, StartupStateEvent::Success, StartupState::StartGame);
    // Success from StartGame ends the machine instead of entering another state, and that raises
    // OnCompleted.
    fsm_->AddEndTransition(StartupState::StartGame, StartupStateEvent::Success);
    fsm_->OnCompleted.Add<&Init::OnCompleted>(this);

    progression_ = std::make_unique<Progression>(*fsm_);
    // Walks the enum by value, so it relies on the states being numbered without gaps from 0 up to
    // StartGame. A state numbered after StartGame is not registered and adds nothing to the bar's
    // length.
    for (int state = 0; state <= static_cast<int>(StartupState::StartGame); ++state)
        progression_->RegisterState(static_cast<StartupState>(state));
    progression_->OnProgression.Add<&Init::OnProgression>(this);

    // Must stay last: InitializeApp sends Success from its own OnEnter, so the machine can already
    // be moving on inside this call. A transition or handler added afterwards could miss those
    // first steps.
    fsm_->Start();
}

// Caps the position at the maximum: with a maximum of 8, a current value of 9 is shown as 8 of 8.
void Init::OnProgression(Progression&, const Zelt::Framework::Fsm::FSMProgressionEventArgs& e) {
    if (!splashScreen) return;
    // A pass through Failed is counted too; the bar stays full rather than running past its end.
    splashScreen->Current(std::min(e.current, e.max));
    splashScreen->Max(e.max);
}

// The splash closes before listeners hear of completion, and the funnel step is added after they
// have been invoked.
void Init::OnCompleted(Machine&) {
    if (splashScreen) splashScreen->Close();
    InitializationCompleted().Invoke(this);
    AddLoadFunnelStep("InitializationCompleted");
}

void Init::ShowError(const std::string& message) {
    // Kept even when there is no splash screen, so startupError() still tells why start-up
    // stopped. A later message replaces an earlier one.
    startupError_ = message;
    if (splashScreen) splashScreen->Error(message);
}
