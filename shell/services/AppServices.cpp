/*
 * Keeps one process-wide registry behind static functions: the current service locator, the events
 * that outsiders subscribe to and a store that may be opened early. A caller makes a locator with
 * Replace, registers services in it and then calls Start, which runs the locator's initialisation
 * as a coroutine. Destroy shuts the services down but keeps the locator, while Forget sets it
 * aside without shutting anything down.
 */
#include "shell/services/AppServices.h"

#include <vector>

#include "platform/engine/Engine.h"

#include "framework/services/IMonoService.h"
#include "framework/services/ads/IAdsService.h"
#include "framework/services/analytics/IAnalyticsService.h"
#include "framework/services/att/IAttService.h"
#include "framework/services/audio/IAudioService.h"
#include "framework/services/consent/IGdprService.h"
#include "framework/services/crash/IErrorReportingService.h"
#include "framework/services/notifications/INotification.h"
#include "framework/services/persistence/DatabaseService.h"
#include "framework/services/persistence/ICorePersistenceService.h"
#include "framework/services/persistence/IPersistenceService.h"
#include "framework/services/review/IRateService.h"
#include "framework/services/user/IUserService.h"

namespace Z = Zelt::Framework::Services;

namespace {

struct Registry {
    std::unique_ptr<Z::ServiceLocator> locator;
    Platform::Event<> onInitialized;
    Platform::Event<> onDestroyed;
    Platform::Event<const std::string&, const std::string&> onFailed;
    // Set by Destroy even when there is no locator; cleared by Replace and Forget.
    bool isDestroyed = false;
    // Locators set aside by Replace and Forget. Nothing here removes them, so the services they
    // own stay allocated.
    std::vector<std::unique_ptr<Z::ServiceLocator>> formerLocators;
    // Opened by OpenStore before the other services exist; their builder takes it.
    std::shared_ptr<Z::DatabaseService> openedStore;
};

// Built on first use, which also subscribes Forget to the engine reset exactly once. The Registry
// object itself survives a reset and is only emptied.
Registry& registry() {
    static Registry* r = [] {
        auto* created = new Registry();
        // The services live on engine objects; after an engine reset the registry starts over.
        Platform::Engine::resetting().Add([] { AppServices::Forget(); });
        return created;
    }();  // outlives static teardown: services are gone by then
    return *r;
}

}  // namespace

Z::ServiceLocator* AppServices::serviceLocator() { return registry().locator.get(); }
Platform::Event<>& AppServices::OnInitialized() { return registry().onInitialized; }
Platform::Event<>& AppServices::OnDestroyed() { return registry().onDestroyed; }
Platform::Event<const std::string&, const std::string&>& AppServices::OnFailed() { return registry().onFailed; }
bool AppServices::IsDestroyed() { return registry().isDestroyed; }

Z::ServiceLocator& AppServices::Replace() {
    Registry& r = registry();
    // Moved out first, because assigning a new locator over the old one would delete it along with
    // the services it alone owns.
    if (r.locator) r.formerLocators.push_back(std::move(r.locator));
    r.locator = std::make_unique<Z::ServiceLocator>();
    r.isDestroyed = false;
    return *r.locator;
}

void AppServices::Start() {
    Registry& r = registry();
    Z::ServiceLocator& locator = Locator();
    // A copy of the handlers as they are now: later subscribers are not seen by this locator.
    locator.OnInitialized.Add([handlers = r.onInitialized] { handlers.Invoke(); });
    // Copied in the same way. Destroy clears the locator's copies but not the registry's own
    // handlers, so the next Start passes those on again.
    locator.OnDestroyed.Add([handlers = r.onDestroyed] { handlers.Invoke(); });
    // Refers to the registry instead of copying, so a failure handler added after Start is still
    // called. The reference stays valid because the registry is not deleted.
    locator.OnFailed.Add([&r](const std::string& service, const std::string& error) { r.onFailed.Invoke(service, error); });
    // Comes last so that the three relays are in place before the coroutine can run. The hub is
    // looked up in the new locator itself, so it must be registered before Start.
    Mono()->AttachCoroutine(locator.Initialize());
}

Z::DatabaseService& AppServices::OpenStore() {
    Registry& r = registry();
    if (!r.openedStore) r.openedStore = std::make_shared<Z::DatabaseService>();
    return *r.openedStore;
}

// Moving the pointer out leaves openedStore null: a second call returns null, and a later
// OpenStore makes a new store.
std::shared_ptr<Z::DatabaseService> AppServices::TakeOpenedStore() { return std::move(registry().openedStore); }

void AppServices::Destroy() {
    Registry& r = registry();
    if (r.locator) {
        // Runs before the handlers are cleared, so that OnDestroyed can still reach them.
        r.locator->Destroy();
        r.locator->OnInitialized.Clear();
        r.locator->OnDestroyed.Clear();
    }
    r.isDestroyed = true;
}

void AppServices::Forget() {
    Registry& r = registry();
    // Set aside instead of deleted, since destructors could touch engine objects that are gone
    // after a reset.
    if (r.locator) r.formerLocators.push_back(std::move(r.locator));
    r.openedStore.reset();
    r.onInitialized.Clear();
    r.onDestroyed.Clear();
    r.onFailed.Clear();
    r.isDestroyed = false;
}

// Shared check behind the typed accessors. Destroy leaves the locator in place, so after it this
// check passes and the look-up itself reports the missing service.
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
