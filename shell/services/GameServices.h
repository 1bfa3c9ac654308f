// The game's own services behind one static registry, filled in a fixed order; every one is
// ready inside its OnInit, so GameServicesBuilder::Initialize returns with all of them
// initialised.
#pragma once

#include <string>

#include "framework/services/ServiceLocator.h"
#include "platform/core/Event.h"

class IViewService;
class IAssetService;
class DataService;
class ITimeService;
class ISceneService;
class SaveService;
class ActionQueueService;
class EffectHandlerService;
class RateHandlerService;
class TutorialService;
class AnalyticsHandlerService;
class VFXService;
class AdsHandlerService;

class GameServices {
public:
    // Null until Replace and again after Destroy.
    static Zelt::Framework::Services::ServiceLocator* serviceLocator();
    // True from Replace (before any service is built) until Destroy.
    static bool IsInitialized();

    static Platform::Event<>& OnInitialized();
    static Platform::Event<>& OnDestroyed();
    // (service class name, error) when a service's start throws: OnInitialized will not come.
    static Platform::Event<const std::string&, const std::string&>& OnFailed();

    // The composition root (GameServicesBuilder) fills the empty locator Replace makes (an
    // earlier one stays alive, not destroyed) in order, then Start hands it the handlers present
    // now and starts its initialisation on the hub.
    static Zelt::Framework::Services::ServiceLocator& Replace();
    static void Start();
    static void Destroy();

    // KeyNotFoundException for an unregistered type; NullReferenceException without a registry.
    static IViewService* View();
    static IAssetService* Asset();
    static DataService* Data();
    static ITimeService* Time();
    static ISceneService* Scene();
    static VFXService* VFX();
    // The services above the registry: each is defined beside its class (the look-up needs it
    // whole), so the registry includes none of them.
    static SaveService* Save();
    static ActionQueueService* ActionQueue();
    static EffectHandlerService* EffectHandler();
    static RateHandlerService* RateHandler();
    static TutorialService* Tutorial();
    static AnalyticsHandlerService* AnalyticsHandler();
    static AdsHandlerService* AdsHandler();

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
