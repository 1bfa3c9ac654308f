#include "shell/services/GameServices.h"

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"

#include "framework/services/IMonoService.h"
#include "framework/services/analytics/IAnalyticsService.h"
#include "framework/services/persistence/ICorePersistenceService.h"
#include "framework/services/persistence/IPersistenceService.h"
#include "shell/actions/ActionQueueService.h"
#include "shell/analytics/AnalyticsHandlerService.h"
#include "shell/config/DataService.h"
#include "shell/effects/AdsHandlerService.h"
#include "shell/effects/EffectHandlerService.h"
#include "shell/effects/NotificationHandlerService.h"
#include "shell/effects/RateHandlerService.h"
#include "shell/save/SaveService.h"
#include "shell/services/AppServices.h"
#include "shell/services/AssetService.h"
#include "shell/services/SceneService.h"
#include "shell/services/TimeService.h"
#include "shell/services/VFXService.h"
#include "shell/services/ViewServiceWithPool.h"
#include "shell/themes/ThemeService.h"
#include "shell/tutorial/TutorialAnalytics.h"
#include "shell/tutorial/TutorialManager.h"
#include "shell/tutorial/TutorialPersistency.h"
#include "shell/tutorial/TutorialService.h"
#include "ui/widgets/ButtonFeedback.h"

namespace Z = Zelt::Framework::Services;

namespace {

struct Registry {
    std::unique_ptr<Z::ServiceLocator> locator;
    Platform::Event<> onInitialized;
    Platform::Event<> onDestroyed;
    Platform::Event<const std::string&, const std::string&> onFailed;
    // A registry replaced without Destroy keeps its services alive (nothing destroys them).
    std::vector<std::unique_ptr<Z::ServiceLocator>> formerLocators;
};

Registry& registry() {
    static Registry* r = [] {
        auto* created = new Registry();
        // The services live on engine objects; after an engine reset the registry starts over.
        Platform::Engine::resetting().Add([] { GameServices::Forget(); });
        return created;
    }();
    return *r;
}

}  // namespace

Z::ServiceLocator* GameServices::serviceLocator() { return registry().locator.get(); }
bool GameServices::IsInitialized() { return registry().locator != nullptr; }
Platform::Event<>& GameServices::OnInitialized() { return registry().onInitialized; }
Platform::Event<>& GameServices::OnDestroyed() { return registry().onDestroyed; }
Platform::Event<const std::string&, const std::string&>& GameServices::OnFailed() { return registry().onFailed; }

void GameServices::Initialize() {
    Registry& r = registry();
    if (r.locator) r.formerLocators.push_back(std::move(r.locator));
    r.locator = std::make_unique<Z::ServiceLocator>();
    Z::ServiceLocator& locator = *r.locator;

    Z::Mono::IMonoService* mono = AppServices::Mono();
    locator.RegisterService<IViewService>(std::make_shared<ViewServiceWithPool>());
    locator.RegisterService<IAssetService>(std::make_shared<AssetService>());
    locator.RegisterService<DataService>(std::make_shared<DataService>(mono));
    locator.RegisterService<ITimeService>(std::make_shared<TimeService>());
    locator.RegisterService<ISceneService>(std::make_shared<SceneService>());
    auto save = std::make_shared<SaveService>(AppServices::Persistence(), AppServices::CorePersistenceService(), mono);
    locator.RegisterService<SaveService>(save);
    locator.RegisterService<ActionQueueService>(std::make_shared<ActionQueueService>());
    locator.RegisterService<EffectHandlerService>(std::make_shared<EffectHandlerService>(AppServices::Audio(), mono));
    locator.RegisterService<NotificationHandlerService>(
        std::make_shared<NotificationHandlerService>(AppServices::Notification(), mono));
    locator.RegisterService<AnalyticsHandlerService>(std::make_shared<AnalyticsHandlerService>(AppServices::Analytics()));
    locator.RegisterService<RateHandlerService>(std::make_shared<RateHandlerService>(AppServices::Rate()));
    locator.RegisterService<TutorialService>(std::make_shared<TutorialService>(
        std::make_shared<TutorialPersistency>(), std::make_shared<TutorialAnalytics>(AppServices::Analytics())));
    locator.RegisterService<TutorialManager>(std::make_shared<TutorialManager>());
    locator.RegisterService<VFXService>(std::make_shared<VFXService>());
    locator.RegisterService<AdsHandlerService>(std::make_shared<AdsHandlerService>(AppServices::Ads(), mono));
    // The settings screen's dark-mode switch looks it up.
    locator.RegisterService<ThemeService>(std::make_shared<ThemeService>(AppServices::CorePersistenceService()));

    locator.OnInitialized.Add([handlers = r.onInitialized] { handlers.Invoke(); });
    locator.OnDestroyed.Add([handlers = r.onDestroyed] { handlers.Invoke(); });
    locator.OnFailed.Add([&r](const std::string& service, const std::string& error) { r.onFailed.Invoke(service, error); });
    // The buttons' tap sound and click event go through the registry while it exists.
    ButtonFeedback::SetHooks({&GameServices::IsInitialized,
                              [](const std::string& path) { EffectHandler()->PlayStandartEffect(path, 1, 1); },
                              [] {
                                  auto* analytics = AppServices::Analytics();
                                  return analytics ? analytics->GetSessionIndex() : 0;
                              },
                              [](const std::string& name) { AnalyticsHandler()->SendFTUEEvent(name); }});
    mono->AttachCoroutine(locator.Initialize());
}

void GameServices::Destroy() {
    Registry& r = registry();
    if (!r.locator) return;
    r.locator->Destroy();
    r.locator->OnInitialized.Clear();
    r.locator->OnDestroyed.Clear();
    r.locator.reset();
}

void GameServices::Forget() {
    Registry& r = registry();
    if (r.locator) r.formerLocators.push_back(std::move(r.locator));
    r.onInitialized.Clear();
    r.onDestroyed.Clear();
    r.onFailed.Clear();
    SaveService::registered = nullptr;
}

Z::ServiceLocator& GameServices::Locator() {
    Z::ServiceLocator* locator = registry().locator.get();
    if (!locator) throw Platform::NullReferenceException("GameServices is not initialized.");
    return *locator;
}

IViewService* GameServices::View() { return GetService<IViewService>(); }
IAssetService* GameServices::Asset() { return GetService<IAssetService>(); }
DataService* GameServices::Data() { return GetService<DataService>(); }
ITimeService* GameServices::Time() { return GetService<ITimeService>(); }
ISceneService* GameServices::Scene() { return GetService<ISceneService>(); }
SaveService* GameServices::Save() { return GetService<SaveService>(); }
ActionQueueService* GameServices::ActionQueue() { return GetService<ActionQueueService>(); }
EffectHandlerService* GameServices::EffectHandler() { return GetService<EffectHandlerService>(); }
RateHandlerService* GameServices::RateHandler() { return GetService<RateHandlerService>(); }
TutorialService* GameServices::Tutorial() { return GetService<TutorialService>(); }
AnalyticsHandlerService* GameServices::AnalyticsHandler() { return GetService<AnalyticsHandlerService>(); }
VFXService* GameServices::VFX() { return GetService<VFXService>(); }
AdsHandlerService* GameServices::AdsHandler() { return GetService<AdsHandlerService>(); }
