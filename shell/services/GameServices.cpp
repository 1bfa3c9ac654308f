/*
 * Holds the game-level service locator and its events in one static registry, separate from that
 * of AppServices but dependent on it, since Start runs the initialisation on the AppServices hub.
 * The sequence is Replace, registration of the services, Start and finally Destroy, which here
 * deletes the locator. Forget empties the registry without shutting the services down.
 */
#include "shell/services/GameServices.h"

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"

#include "framework/services/IMonoService.h"
#include "shell/config/DataService.h"
#include "shell/services/AppServices.h"
#include "shell/services/IAssetService.h"
#include "shell/services/ISceneService.h"
#include "shell/services/ITimeService.h"
#include "shell/services/IViewService.h"
#include "shell/services/VFXService.h"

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
// Tests only that a locator exists; it does not tell whether Start was called or the services have
// finished initialising.
bool GameServices::IsInitialized() { return registry().locator != nullptr; }
Platform::Event<>& GameServices::OnInitialized() { return registry().onInitialized; }
Platform::Event<>& GameServices::OnDestroyed() { return registry().onDestroyed; }
Platform::Event<const std::string&, const std::string&>& GameServices::OnFailed() { return registry().onFailed; }

Z::ServiceLocator& GameServices::Replace() {
    Registry& r = registry();
    // After Destroy there is no locator left to set aside, so the list grows only when a live one
    // is replaced or forgotten.
    if (r.locator) r.formerLocators.push_back(std::move(r.locator));
    r.locator = std::make_unique<Z::ServiceLocator>();
    return *r.locator;
}

void GameServices::Start() {
    Registry& r = registry();
    Z::ServiceLocator& locator = Locator();
    // The handlers are copied at this moment, so a later subscriber is not called for this
    // locator. Failures differ: they go through the registry's live event.
    locator.OnInitialized.Add([handlers = r.onInitialized] { handlers.Invoke(); });
    locator.OnDestroyed.Add([handlers = r.onDestroyed] { handlers.Invoke(); });
    locator.OnFailed.Add([&r](const std::string& service, const std::string& error) { r.onFailed.Invoke(service, error); });
    // The hub comes from the other registry, so AppServices must already have it registered;
    // otherwise this look-up throws and no initialisation starts.
    AppServices::Mono()->AttachCoroutine(locator.Initialize());
}

void GameServices::Destroy() {
    Registry& r = registry();
    // A second Destroy, or one before Replace, does nothing.
    if (!r.locator) return;
    r.locator->Destroy();
    r.locator->OnInitialized.Clear();
    r.locator->OnDestroyed.Clear();
    // Freed only after the services are shut down. Accessors then throw until the next Replace,
    // while handlers subscribed on the registry remain for the next Start.
    r.locator.reset();
}

void GameServices::Forget() {
    Registry& r = registry();
    // Keeps the services allocated, so no destructor runs against engine objects that are gone.
    if (r.locator) r.formerLocators.push_back(std::move(r.locator));
    r.onInitialized.Clear();
    r.onDestroyed.Clear();
    r.onFailed.Clear();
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
VFXService* GameServices::VFX() { return GetService<VFXService>(); }
