#include "shell/services/AppServices.h"

#include <vector>

#include "platform/engine/Engine.h"

#include "framework/hub/MonoService.h"
#include "framework/services/ads/AdSimulatorAdapter.h"
#include "framework/services/ads/AdsService.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/analytics/AttributionAnalyticsAdapter.h"
#include "framework/services/analytics/ProductAnalyticsAdapter.h"
#include "framework/services/analytics/SocialSdkAdapter.h"
#include "framework/services/att/AttService.h"
#include "framework/services/audio/AudioService.h"
#include "framework/services/consent/GdprService.h"
#include "framework/services/crash/AppPlatformService.h"
#include "framework/services/crash/CrashReportingService.h"
#include "framework/services/notifications/NotificationService.h"
#include "framework/services/persistence/CorePersistenceService.h"
#include "framework/services/persistence/DatabaseService.h"
#include "framework/services/review/RateService.h"
#include "framework/services/user/UserService.h"
#include "shell/analytics/ServicesCoreAnalyticsAdapter.h"
#include "shell/save/SaveService.h"
#include "shell/services/GameServices.h"

namespace Z = Zelt::Framework::Services;

namespace {

struct Registry {
    std::unique_ptr<Z::ServiceLocator> locator;
    Platform::Event<> onInitialized;
    Platform::Event<> onDestroyed;
    Platform::Event<const std::string&, const std::string&> onFailed;
    bool isDestroyed = false;
    // The ads service holds its adapter by pointer; adapters of earlier passes stay alive with
    // the services they were given to (a second Initialize does not destroy the first set).
    std::vector<std::unique_ptr<Z::Ads::AdSimulatorAdapter>> mediationAdapters;
    std::vector<std::unique_ptr<Z::ServiceLocator>> formerLocators;
    // Opened by OpenStore before the other services exist; Initialize takes it.
    std::shared_ptr<Z::DatabaseService> openedStore;
};

Registry& registry() {
    static Registry* r = [] {
        auto* created = new Registry();
        // The services live on engine objects; after an engine reset the registry starts over.
        Platform::Engine::resetting().Add([] { AppServices::Forget(); });
        return created;
    }();  // outlives static teardown: services are gone by then
    return *r;
}

// The consent menu can ask for delete-all before the game registry exists (first launch), so
// the save service of the game registry is used when there is one and a transient one otherwise.
void DeleteAllAndQuit() {
    if (GameServices::IsInitialized()) {
        GameServices::Save()->DeleteAllAndQuit();
        return;
    }
    SaveService transient(AppServices::Persistence(), AppServices::CorePersistenceService(), AppServices::Mono());
    transient.DeleteAllAndQuit();
}

}  // namespace

Z::ServiceLocator* AppServices::serviceLocator() { return registry().locator.get(); }
Platform::Event<>& AppServices::OnInitialized() { return registry().onInitialized; }
Platform::Event<>& AppServices::OnDestroyed() { return registry().onDestroyed; }
Platform::Event<const std::string&, const std::string&>& AppServices::OnFailed() { return registry().onFailed; }
bool AppServices::IsDestroyed() { return registry().isDestroyed; }

void AppServices::Initialize() {
    Registry& r = registry();
    auto mono = std::make_shared<Z::Mono::MonoService>();
    auto appPlatform = std::make_shared<Z::Crash::AppPlatformService>();
    auto database = r.openedStore ? std::move(r.openedStore) : std::make_shared<Z::DatabaseService>();
    r.openedStore.reset();
    auto core = std::make_shared<Z::CorePersistenceService>(*database);
    auto gdpr = std::make_shared<Z::Consent::GdprService>(*core, [] { DeleteAllAndQuit(); });
    auto att = std::make_shared<Z::Att::AttService>(*mono);
    std::vector<std::shared_ptr<Z::Analytics::IAnalyticsAdapter>> adapters{
        std::make_shared<Z::Analytics::AttributionAnalyticsAdapter>(*mono, true),
        std::make_shared<Z::Analytics::ProductAnalyticsAdapter>(*mono, true),
        std::make_shared<Z::Analytics::SocialSdkAdapter>(*mono, *att),
        std::make_shared<ServicesCoreAnalyticsAdapter>(mono.get()),
    };
    auto analytics = std::make_shared<Z::Analytics::AnalyticsService>(*core, *att, *mono, std::move(adapters));
    auto user = std::make_shared<Z::User::UserService>(*core, *analytics);
    auto audio = std::make_shared<Z::AudioService>(*core);
    auto notification = std::make_shared<Z::NotificationService>(*core);
    auto rate = std::make_shared<Z::RateService>(*mono);
    auto crash = std::make_shared<Z::Crash::CrashReportingService>(*appPlatform, *user);
    auto& adapter = r.mediationAdapters.emplace_back(std::make_unique<Z::Ads::AdSimulatorAdapter>(mono.get()));
    auto ads = std::make_shared<Z::Ads::AdsService>(adapter.get(), core.get(), analytics.get());

    if (r.locator) r.formerLocators.push_back(std::move(r.locator));
    r.locator = std::make_unique<Z::ServiceLocator>();
    r.isDestroyed = false;
    Z::ServiceLocator& locator = *r.locator;
    locator.RegisterService<Z::Mono::IMonoService>(mono);
    locator.RegisterService<Z::Crash::AppPlatformService>(appPlatform);
    locator.RegisterService<Z::IPersistenceService>(database);
    locator.RegisterService<Z::ICorePersistenceService>(core);
    locator.RegisterService<Z::User::IUserService>(user);
    locator.RegisterService<Z::Consent::IGdprService>(gdpr);
    locator.RegisterService<Z::Att::IAttService>(att);
    locator.RegisterService<Z::Analytics::IAnalyticsService>(analytics);
    locator.RegisterService<Z::IAudioService>(audio);
    locator.RegisterService<Z::INotification>(notification);
    locator.RegisterService<Z::IRateService>(rate);
    locator.RegisterService<Z::Crash::IErrorReportingService>(crash);
    // A copy of the handlers as they are now: later subscribers are not seen by this locator.
    locator.OnInitialized.Add([handlers = r.onInitialized] { handlers.Invoke(); });
    locator.OnDestroyed.Add([handlers = r.onDestroyed] { handlers.Invoke(); });
    locator.OnFailed.Add([&r](const std::string& service, const std::string& error) { r.onFailed.Invoke(service, error); });
    locator.RegisterService<Z::Ads::IAdsService>(ads);

    Mono()->AttachCoroutine(locator.Initialize());
}

Z::DatabaseService& AppServices::OpenStore() {
    Registry& r = registry();
    if (!r.openedStore) r.openedStore = std::make_shared<Z::DatabaseService>();
    return *r.openedStore;
}

void AppServices::Destroy() {
    Registry& r = registry();
    if (r.locator) {
        r.locator->Destroy();
        r.locator->OnInitialized.Clear();
        r.locator->OnDestroyed.Clear();
    }
    r.isDestroyed = true;
}

void AppServices::Forget() {
    Registry& r = registry();
    if (r.locator) r.formerLocators.push_back(std::move(r.locator));
    r.openedStore.reset();
    r.onInitialized.Clear();
    r.onDestroyed.Clear();
    r.onFailed.Clear();
    r.isDestroyed = false;
}

Z::ServiceLocator& AppServices::Locator() {
    Z::ServiceLocator* locator = registry().locator.get();
    if (!locator) throw Platform::NullReferenceException("AppServices is not initialized.");
    return *locator;
}

Z::Mono::IMonoService* AppServices::Mono() { return GetService<Z::Mono::IMonoService>(); }
Z::IPersistenceService* AppServices::Persistence() { return GetService<Z::IPersistenceService>(); }
Z::ICorePersistenceService* AppServices::CorePersistenceService() { return GetService<Z::ICorePersistenceService>(); }
Z::User::IUserService* AppServices::UserService() { return GetService<Z::User::IUserService>(); }
Z::Consent::IGdprService* AppServices::Gdpr() { return GetService<Z::Consent::IGdprService>(); }
Z::Att::IAttService* AppServices::Att() { return GetService<Z::Att::IAttService>(); }
Z::Analytics::IAnalyticsService* AppServices::Analytics() { return GetService<Z::Analytics::IAnalyticsService>(); }
Z::IAudioService* AppServices::Audio() { return GetService<Z::IAudioService>(); }
Z::INotification* AppServices::Notification() { return GetService<Z::INotification>(); }
Z::IRateService* AppServices::Rate() { return GetService<Z::IRateService>(); }
Z::Crash::IErrorReportingService* AppServices::ErrorReporting() { return GetService<Z::Crash::IErrorReportingService>(); }
Z::Ads::IAdsService* AppServices::Ads() { return GetService<Z::Ads::IAdsService>(); }
