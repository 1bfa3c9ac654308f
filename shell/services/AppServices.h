// The framework services behind one static registry: filled in a fixed order, initialised one at
// a time across frames, destroyed in reverse order.
#pragma once

#include <string>

#include <memory>

#include "framework/services/ServiceLocator.h"
#include "platform/core/Event.h"

namespace Zelt::Framework::Services {
class IPersistenceService;
class ICorePersistenceService;
class DatabaseService;
class IAudioService;
class INotification;
class IRateService;
namespace Mono { class IMonoService; }
namespace User { class IUserService; }
namespace Consent { class IGdprService; }
namespace Att { class IAttService; }
namespace Analytics { class IAnalyticsService; }
namespace Crash { class IErrorReportingService; class AppPlatformService; }
namespace Ads { class IAdsService; }
}  // namespace Zelt::Framework::Services

class AppServices {
public:
    // Null until Replace; after Destroy it stays, emptied.
    static Zelt::Framework::Services::ServiceLocator* serviceLocator();

    // Handlers present when Start hands them to the new locator are the ones it calls.
    static Platform::Event<>& OnInitialized();
    static Platform::Event<>& OnDestroyed();
    // (service class name, error) when a service's start throws: OnInitialized will not come.
    static Platform::Event<const std::string&, const std::string&>& OnFailed();

    // The key/data store alone, opened (once) before the other services, so start-up can wait for
    // a save file that another program holds before any service reads its settings.
    static Zelt::Framework::Services::DatabaseService& OpenStore();
    // The store OpenStore opened, handed over once to the services built over it; null if none.
    static std::shared_ptr<Zelt::Framework::Services::DatabaseService> TakeOpenedStore();

    // The composition root (AppServicesBuilder) builds the services, then fills the empty
    // locator Replace makes (an earlier one stays alive, not destroyed) in order, then Start
    // hands it the handlers present now and starts its initialisation on the hub.
    static Zelt::Framework::Services::ServiceLocator& Replace();
    static void Start();
    // Every service's OnDestroy, last registered first.
    static void Destroy();
    static bool IsDestroyed();

    // Each resolves the locator by type: KeyNotFoundException for an unregistered type,
    // NullReferenceException before Replace.
    static Zelt::Framework::Services::Mono::IMonoService* Mono();
    static Zelt::Framework::Services::IPersistenceService* Persistence();
    static Zelt::Framework::Services::ICorePersistenceService* CorePersistenceService();
    static Zelt::Framework::Services::User::IUserService* UserService();
    static Zelt::Framework::Services::Consent::IGdprService* Gdpr();
    static Zelt::Framework::Services::Att::IAttService* Att();
    static Zelt::Framework::Services::Analytics::IAnalyticsService* Analytics();
    static Zelt::Framework::Services::IAudioService* Audio();
    static Zelt::Framework::Services::INotification* Notification();
    static Zelt::Framework::Services::IRateService* Rate();
    static Zelt::Framework::Services::Crash::IErrorReportingService* ErrorReporting();
    static Zelt::Framework::Services::Ads::IAdsService* Ads();

    template <typename T>
    static T* GetService() {
        return Locator().GetService<T>().get();
    }

    // Forgets the registry without destroying anything: after an engine reset (its objects are
    // gone), and for tests that start over.
    static void Forget();

private:
    static Zelt::Framework::Services::ServiceLocator& Locator();
};
