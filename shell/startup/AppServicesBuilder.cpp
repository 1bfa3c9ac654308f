/*
 * Composes the application's services: it builds them in dependency order, registers them in a
 * fresh locator and starts their initialisation. Constructors receive their dependencies directly,
 * so nothing is looked up while building. Registration order is a separate matter, as it sets the
 * order of initialisation and, reversed, of destruction.
 */
#include "shell/startup/AppServicesBuilder.h"

#include <memory>
#include <vector>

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
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"

namespace Z = Zelt::Framework::Services;

namespace {

// The ads service holds its adapter by pointer; adapters of earlier passes stay alive with the
// services they were given to (a second Initialize does not destroy the first set).
std::vector<std::unique_ptr<Z::Ads::AdSimulatorAdapter>>& mediationAdapters() {
    static auto* adapters = new std::vector<std::unique_ptr<Z::Ads::AdSimulatorAdapter>>();
    return *adapters;  // outlives static teardown, as the registry's services do
}

// The consent menu can ask for delete-all before the game registry exists (first launch), so
// the save service of the game registry is used when there is one and a transient one otherwise.
void DeleteAllAndQuit() {
    // Decided at the moment of the request, so the transient is also used once the game registry
    // has been destroyed.
    if (GameServices::IsInitialized()) {
        GameServices::Save()->DeleteAllAndQuit();
        return;
    }
    // Lives on the stack until this function returns and borrows its three services from the
    // application registry, which must be filled by then.
    SaveService transient(AppServices::Persistence(), AppServices::CorePersistenceService(), AppServices::Mono());
    transient.DeleteAllAndQuit();
}

}  // namespace

void AppServicesBuilder::Initialize() {
    // The services are built before Replace is called, so a constructor that throws leaves the
    // current locator in place.
    auto mono = std::make_shared<Z::Mono::MonoService>();
    auto appPlatform = std::make_shared<Z::Crash::AppPlatformService>();
    // A store opened early is reused, so the services share that one instance. The hand-over
    // happens once: a second Initialize finds null and makes a new store unless OpenStore was
    // called again in between.
    std::shared_ptr<Z::DatabaseService> database = AppServices::TakeOpenedStore();
    if (!database) database = std::make_shared<Z::DatabaseService>();
    auto core = std::make_shared<Z::CorePersistenceService>(*database);
    // The callback looks services up only when it is invoked; at this point the new locator does
    // not exist yet.
    auto gdpr = std::make_shared<Z::Consent::GdprService>(*core, [] { DeleteAllAndQuit(); });
    auto att = std::make_shared<Z::Att::AttService>(*mono);
    // The adapters are built ahead of the analytics service, which receives the whole list by
    // move; the local vector is not used again.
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
    // The reference points into the vector and is used only on the next line, since a later
    // emplace_back could move the elements. The adapter itself stays at its address, so the raw
    // pointer given to the ads service remains valid.
    auto& adapter = mediationAdapters().emplace_back(std::make_unique<Z::Ads::AdSimulatorAdapter>(mono.get()));
    auto ads = std::make_shared<Z::Ads::AdsService>(adapter.get(), core.get(), analytics.get());

    Z::ServiceLocator& locator = AppServices::Replace();
    // The hub goes first and is therefore destroyed last, after the services that were built on
    // it. Start also needs it registered to run the initialisation.
    locator.RegisterService<Z::Mono::IMonoService>(mono);
    locator.RegisterService<Z::Crash::AppPlatformService>(appPlatform);
    // The same object that the core persistence service was built over, so both interfaces work on
    // one store.
    locator.RegisterService<Z::IPersistenceService>(database);
    locator.RegisterService<Z::ICorePersistenceService>(core);
    // Registered ahead of analytics although it was built after it and holds a dependency on it:
    // construction order and start order differ here.
    locator.RegisterService<Z::User::IUserService>(user);
    locator.RegisterService<Z::Consent::IGdprService>(gdpr);
    locator.RegisterService<Z::Att::IAttService>(att);
    locator.RegisterService<Z::Analytics::IAnalyticsService>(analytics);
    locator.RegisterService<Z::IAudioService>(audio);
    locator.RegisterService<Z::INotification>(notification);
    locator.RegisterService<Z::IRateService>(rate);
    locator.RegisterService<Z::Crash::IErrorReportingService>(crash);
    // Registered last, so it is initialised after the core and analytics services it was given and
    // destroyed before them.
    locator.RegisterService<Z::Ads::IAdsService>(ads);
    // Must follow the last registration, because it begins initialising what the locator contains.
    AppServices::Start();
}
