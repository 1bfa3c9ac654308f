/*
 * Shows currency gains as flights across the screen, each action holding up its queue while its
 * flights run. Create builds the flight data from the currency's configuration and registers it
 * paused, Start subscribes to the module and resumes it, and End drops the subscription. The coin
 * action strikes coins off its list as they are destroyed, while the star action waits for its one
 * flight to reach the target. If the module is gone by Start, both complete at once so the queue
 * can move on.
 */
#include "shell/actions/CurrencyFlyingActions.h"

#include <algorithm>

#include "framework/logging/Dbg.h"
#include "meta/currency/CurrencyFlyingObjectData.h"
#include "platform/engine/Random.h"
#include "shell/config/ConfigManager.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectEventArgs.h"
#include "ui/framework/UIManager.h"
#include "world/config/ConfigEntity.h"

namespace {

constexpr const char* StarCurrency = "star";
constexpr float SpreadX = 0.095f;
constexpr float SpreadY = 0.015f;

// The currency's configuration, or null with an error line.
const CurrencyConfigComponent* CurrencyConfig(const std::string& currencyId) {
    ConfigEntity* config = ConfigManager::GetConfig(currencyId);
    if (!config || !config->hasCurrencyConfig()) {
        Zelt::Framework::Utils::Dbg::LogError("No currency configuration for \"" + currencyId + "\"; no coins fly");
        return nullptr;
    }
    return config->currencyConfig();
}

}  // namespace

// An action dropped while its coins still fly must leave the module's event, which would otherwise
// call into a freed object.
CreateCurrencyFlyingObjectAction::~CreateCurrencyFlyingObjectAction() { End(); }

void CreateCurrencyFlyingObjectAction::Create() {
    module = Zelt::UI::UIManager::GetModule<FlyingObjectModule>();
    auto* flights = module.Get();
    if (!flights) return;
    const int n = std::min(amount, MaxFlyers);
    // Also keeps the division below from running with n at 0.
    if (n <= 0) return;
    const auto* config = CurrencyConfig(currencyId);
    if (!config) return;
    for (int i = 0; i < n; ++i) {
        auto data = std::make_shared<CurrencyFlyingObjectData>();
        data->currencyId = currencyId;
        // The whole amount is split evenly over the coins: 25 is capped to 10 coins carrying 2.5
        // each, while 4 gives 4 coins of 1.
        data->currencyAmount = static_cast<float>(amount) / static_cast<float>(n);
        data->assetPath = config->floatingImageAsset;
        data->targetId = targetId.empty() ? config->floatingImageTarget : targetId;
        const Platform::float2 r = Platform::Random::insideUnitCircle();
        // Scatters the starts over a flat ellipse around the given point: a circle point of (1, 0)
        // shifts a coin by 0.095 in x, and (0, 1) by only 0.015 in y.
        data->startViewportPosition = {viewportPosition.x + r.x * SpreadX, viewportPosition.y + r.y * SpreadY, 0};
        spawnedObjects.push_back(data);
        flights->CreateFlyingObject(data, true);
    }
}

void CreateCurrencyFlyingObjectAction::Start() {
    auto* flights = module.Get();
    if (!flights) {
        CompleteAction();
        return;
    }
    flights->OnFlyingObjectDestroyed.Add<&CreateCurrencyFlyingObjectAction::OnDestroyed>(this);
    subscribed = true;
    // OnDestroyed erases from spawnedObjects when a coin ends inside its resume, so the loop needs
    // its own copy.
    const auto waiting = spawnedObjects;
    for (auto& flight : waiting) flights->ResumeFlyingObject(flight);
    if (IsCompleted || !module) return;  // every coin already ended (a template the pool had not)
    auto text = std::make_shared<TextFlyingObjectData>();
    text->startViewportPosition = {viewportPosition.x, viewportPosition.y, 0};
    // The text names the full amount, not the number of coins: 25 reads "+25" although 10 coins
    // fly.
    text->text = "<size=96>+" + std::to_string(amount);
    flights->CreateFlyingObject(text, false);
}

// Runs both from the queue on completion and from the destructor; the flag makes the second call
// do nothing.
void CreateCurrencyFlyingObjectAction::End() {
    if (!subscribed) return;
    if (auto* flights = module.Get()) flights->OnFlyingObjectDestroyed.Remove<&CreateCurrencyFlyingObjectAction::OnDestroyed>(this);
    subscribed = false;
}

void CreateCurrencyFlyingObjectAction::OnDestroyed(FlyingObjectModule*, const FlyingObjectEventArgs& e) {
    // Flights of other owners arrive here too and match nothing in the list. Completing makes the
    // queue call End, so the handler is removed while its own event is still being raised.
    spawnedObjects.erase(std::remove(spawnedObjects.begin(), spawnedObjects.end(), e.data), spawnedObjects.end());
    if (spawnedObjects.empty()) CompleteAction();
}

CreateStarFlyingObjectAction::~CreateStarFlyingObjectAction() { End(); }

// Leaves flyer null when the module or the star's configuration is missing, which Start takes as
// nothing to wait for.
void CreateStarFlyingObjectAction::Create() {
    module = Zelt::UI::UIManager::GetModule<FlyingObjectModule>();
    auto* flights = module.Get();
    if (!flights) return;
    const auto* config = CurrencyConfig(StarCurrency);
    if (!config) return;
    flyer = std::make_shared<CurrencyFlyingObjectData>();
    flyer->currencyId = StarCurrency;
    flyer->currencyAmount = 1;
    flyer->assetPath = config->floatingImageAsset;
    flyer->targetId = config->floatingImageTarget;
    flyer->startViewportPosition = {0.5f, 0.3f, 0};
    flyer->xPercent = 0.72f;
    flights->CreateFlyingObject(flyer, true);
}

void CreateStarFlyingObjectAction::Start() {
    auto* flights = module.Get();
    if (!flights || !flyer) {
        CompleteAction();
        return;
    }
    flights->OnFlyingObjectReached.Add<&CreateStarFlyingObjectAction::OnReached>(this);
    subscribed = true;
    flights->ResumeFlyingObject(flyer);
}

void CreateStarFlyingObjectAction::End() {
    if (!subscribed) return;
    if (auto* flights = module.Get()) flights->OnFlyingObjectReached.Remove<&CreateStarFlyingObjectAction::OnReached>(this);
    subscribed = false;
}

void CreateStarFlyingObjectAction::OnReached(FlyingObjectModule*, const FlyingObjectEventArgs& e) {
    // Compares the shared pointers, not their contents, so another star flight with equal values
    // does not complete this action.
    if (e.data == flyer) CompleteAction();
}
