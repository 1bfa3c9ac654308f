/*
 * Gives each start-up test a clean engine, empty service registries and a one-currency
 * configuration, and offers the steps to store consent and boot. SetUp clears static state before
 * a test and TearDown clears it again, since handlers and registries would otherwise carry over
 * into the next one. A test that wants start-up to pass the consent step calls StoreConsent before
 * Boot.
 */
#include "tests/shell/startup/StartupFixture.h"

#include "framework/services/consent/GdprService.h"
#include "framework/services/persistence/CorePersistenceService.h"
#include "framework/services/persistence/DatabaseService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/ProductAnalyticsSdk.h"
#include "shell/analytics/OnlineServicesCore.h"
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"
#include "shell/startup/Init.h"
#include "shell/startup/SplashScreenViewModel.h"
#include "ui/framework/UIPopupLayer.h"
#include "ui/scenes/GameScenes.h"
#include "world/contexts/AfterReadHooks.h"
#include "world/contexts/Contexts.h"

namespace Z = Zelt::Framework::Services;


void StartupFixture::SetUp() {
    EngineFixture::SetUp();
    AppServices::Forget();
    GameServices::Forget();
    // Handlers left on this static event could capture locals of a test that has already ended.
    Init::InitializationCompleted().Clear();
    OnlineServicesCore::Reset();
    Platform::Sdk::ProductAnalyticsSdk::Reset();
    Contexts::sharedInstance().Reset();
    Platform::Resources::SetMemory("Data/Index", R"(["Currencies"])");
    Platform::Resources::SetMemory("Data/Currencies", R"({"gold": {"CurrencyConfig": {"initialAmount": 100}}})");
    GameScenes::Register();
    openedPopups.clear();
    // The handler captures this, so its key is kept for TearDown to remove it.
    popupHandler = Zelt::UI::UIPopupLayer::OnPopupOpen.Add(
        [this](Zelt::UI::UIPopupLayer*, const Zelt::UI::PopupEventArgs& e) { openedPopups.push_back(e.popupId); });
}

void StartupFixture::TearDown() {
    Zelt::UI::UIPopupLayer::OnPopupOpen.Remove(popupHandler);
    AppServices::Forget();
    GameServices::Forget();
    Init::InitializationCompleted().Clear();
    Contexts::sharedInstance().Reset();
    AfterReadHooks::Clear();
    Platform::Resources::ClearMemory();
    EngineFixture::TearDown();
}

void StartupFixture::StoreConsent() {
    Z::DatabaseService database;
    database.OnInit();
    Z::CorePersistenceService core(database);
    core.OnInit();
    core.Set(Z::Consent::GdprService::PERSISTENCY__IS_ACCEPTED, true);
    // These services are locals, separate from those start-up builds, so the consent reaches
    // start-up only through what is saved here.
    core.Save(true);
}

Init* StartupFixture::Boot() {
    auto* splashObject = Platform::GameObject::Create("SplashScreen");
    splash = splashObject->AddComponent<SplashScreenViewModel>();
    auto* boot = Platform::GameObject::Create("Init");
    // Init stays inactive until its splash screen is assigned; activation runs the first states,
    // which would otherwise start without it.
    boot->SetActive(false);
    auto* init = boot->AddComponent<Init>();
    init->splashScreen = splash;
    boot->SetActive(true);
    return init;
}

bool StartupFixture::MainPopupOpened() const {
    for (const auto& id : openedPopups)
        if (id == "main_popup") return true;
    return false;
}
