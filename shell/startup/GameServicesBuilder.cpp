/*
 * Fills a fresh GameServices registry with the game's services and passes the framework services
 * they need into their constructors. Those dependencies come from AppServices, so that registry
 * has to be complete beforehand. Once everything is registered, the button hooks are connected and
 * the registry is started. Start-up learns the outcome through the registry's OnInitialized and
 * OnFailed events, not from a return value.
 */
#include "shell/startup/GameServicesBuilder.h"

#include <memory>
#include <string>

#include "board/controllers/Main.h"
#include "board/views/ViewServiceWithPool.h"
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
#include "shell/services/GameServices.h"
#include "shell/services/SceneService.h"
#include "shell/services/TimeService.h"
#include "shell/services/VFXService.h"
#include "shell/themes/ThemeService.h"
#include "shell/tutorial/TutorialAnalytics.h"
#include "shell/tutorial/TutorialManager.h"
#include "shell/tutorial/TutorialPersistency.h"
#include "shell/tutorial/TutorialService.h"
#include "ui/widgets/ButtonFeedback.h"

namespace Z = Zelt::Framework::Services;

namespace {

// True only while a Main instance exists and holds session data; with no instance it answers false
// instead of dereferencing null.
bool BoardGameRunning() {
    Main* main = Main::Instance();
    return main && main->sessionData;
}

}  // namespace

void GameServicesBuilder::Initialize() {
    // The registry counts as initialised from here on, while the services are built.
    Z::ServiceLocator& locator = GameServices::Replace();

    // A borrowed pointer that this builder does not own. The data, save, effect, notification and
    // ads services all receive the same one, so AppServices has to outlive them.
    Z::Mono::IMonoService* mono = AppServices::Mono();
    // The template argument is the type the service is registered under. Where it is an interface,
    // as here, the concrete class is named only in this line and can be exchanged without touching
    // the code that looks it up.
    locator.RegisterService<IViewService>(std::make_shared<ViewServiceWithPool>());
    locator.RegisterService<IAssetService>(std::make_shared<AssetService>());
    locator.RegisterService<DataService>(std::make_shared<DataService>(mono));
    locator.RegisterService<ITimeService>(std::make_shared<TimeService>());
    locator.RegisterService<ISceneService>(std::make_shared<SceneService>());
    // Takes both persistence services as well as the hub, so the store must already be open when
    // this runs.
    auto save = std::make_shared<SaveService>(AppServices::Persistence(), AppServices::CorePersistenceService(), mono);
    locator.RegisterService<SaveService>(save);
    locator.RegisterService<ActionQueueService>(std::make_shared<ActionQueueService>());
    locator.RegisterService<EffectHandlerService>(std::make_shared<EffectHandlerService>(AppServices::Audio(), mono));
    locator.RegisterService<NotificationHandlerService>(
        std::make_shared<NotificationHandlerService>(AppServices::Notification(), mono));
    locator.RegisterService<AnalyticsHandlerService>(std::make_shared<AnalyticsHandlerService>(AppServices::Analytics()));
    locator.RegisterService<RateHandlerService>(std::make_shared<RateHandlerService>(AppServices::Rate()));
    // The persistency and analytics helpers are created for this service alone and are not
    // registered, so they cannot be looked up through GameServices.
    locator.RegisterService<TutorialService>(std::make_shared<TutorialService>(
        std::make_shared<TutorialPersistency>(), std::make_shared<TutorialAnalytics>(AppServices::Analytics())));
    locator.RegisterService<TutorialManager>(std::make_shared<TutorialManager>());
    locator.RegisterService<VFXService>(std::make_shared<VFXService>());
    // BoardGameRunning is passed as a function and not called here, so the answer reflects the
    // moment it is asked for, not the moment of start-up.
    locator.RegisterService<AdsHandlerService>(std::make_shared<AdsHandlerService>(AppServices::Ads(), mono, nullptr, BoardGameRunning));
    // The settings screen's dark-mode switch looks it up.
    locator.RegisterService<ThemeService>(std::make_shared<ThemeService>(AppServices::CorePersistenceService()));

    // The buttons' tap sound and click event go through the registry while it exists.
    ButtonFeedback::SetHooks({&GameServices::IsInitialized,
                              [](const std::string& path) { GameServices::EffectHandler()->PlayStandartEffect(path, 1, 1); },
                              [] {
                                  // Reports session 0 when there is no analytics service. Like the
                                  // other hooks, this one captures nothing and looks its service
                                  // up on each call, so after a failed start-up has rebuilt the
                                  // registries it reaches the new services and not the old ones.
                                  auto* analytics = AppServices::Analytics();
                                  return analytics ? analytics->GetSessionIndex() : 0;
                              },
                              [](const std::string& name) { GameServices::AnalyticsHandler()->SendFTUEEvent(name); }});
    // Comes last so that the registry starts with every service registered and the button hooks in
    // place.
    GameServices::Start();
}
