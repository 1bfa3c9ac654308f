/*
 * Builds flight records and hands them to the flying object module. Rewards, bursts from a point
 * and bursts from a named start all go through CreateCoins and differ in the limit, in how each
 * record is placed and in whether it starts paused. Reward flights are also kept on their entry,
 * so that they can be released later. Texts go through ShowText, which turns the pointer into a
 * viewport point and lets a registered function replace it. If no module is found, nothing is
 * created.
 */
#include "ui/flyers/FlyingObjectHelper.h"

#include <algorithm>
#include <functional>

#include "meta/currency/CurrencyFlyingObjectData.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "shell/config/ConfigManager.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"
#include "world/config/ConfigEntity.h"

namespace {

FlyingObjectModule* Module() { return Zelt::UI::UIManager::GetModule<FlyingObjectModule>(); }

FlyingObjectHelper::PointerStart& pointerStart() {
    // A local static is built on first use, so a start can be registered without depending on the
    // initialisation order of other globals.
    static FlyingObjectHelper::PointerStart start;
    return start;
}

// Coins of one currency: n = min(amount, limit), one more for a fraction of n, each with amount / n.
void CreateCoins(const std::string& currency, double amount, int limit,
                 const std::function<void(CurrencyFlyingObjectData&)>& place, bool paused,
                 RewardViewModel::FlightList* list) {
    ConfigEntity* config = ConfigManager::GetConfig(currency);
    // An id without a currency configuration has no coin image or target, so it gets no flights.
    if (!config || !config->hasCurrencyConfig()) return;
    FlyingObjectModule* module = Module();
    if (!module) return;
    // An amount of 100 with limit 20 gives 20 coins worth 5 each. An amount of 0 or less never
    // enters the loop, so the division by n is not reached with 0.
    const float n = static_cast<float>(std::min(amount, static_cast<double>(limit)));
    for (int k = 0; static_cast<float>(k) < n; ++k) {
        auto data = std::make_shared<CurrencyFlyingObjectData>();
        data->currencyId = currency;
        data->currencyAmount = static_cast<float>(amount / n);
        data->assetPath = config->currencyConfig()->floatingImageAsset;
        data->targetId = config->currencyConfig()->floatingImageTarget;
        // Runs before the record is handed over, so that start, layer and scale are already set
        // when the module receives it.
        if (place) place(*data);
        module->CreateFlyingObject(data, paused);
        // The list shares the record with the module, which lets the caller reach the flight
        // afterwards.
        if (list) list->push_back(data);
    }
}

void ShowText(const std::string& assetPath, const std::string& str, Platform::float3 offset) {
    FlyingObjectModule* module = Module();
    if (!module) return;
    const Platform::float3 pointer = Platform::Input::mousePosition();
    // Pixels become fractions of the screen: x = 480 on a width of 1920 gives 0.25. The lower
    // bound of 1 avoids dividing by a zero size.
    Platform::float3 viewport{pointer.x / std::max(1, Platform::Screen::width()),
                              pointer.y / std::max(1, Platform::Screen::height()), 0};
    // The offset takes effect only through the registered function; if that is unset or returns
    // nothing, the plain pointer position stays.
    if (pointerStart()) {
        if (const auto onBoard = pointerStart()(pointer, offset)) viewport = *onBoard;
    }
    auto data = std::make_shared<TextFlyingObjectData>();
    data->assetPath = assetPath;
    data->text = str;
    data->startViewportPosition = viewport;
    module->CreateFlyingObject(data);
}

}  // namespace

void FlyingObjectHelper::CreateFlyingObjects(const std::shared_ptr<RewardHelper::RewardData>& rewardData) {
    if (!rewardData) return;
    if (rewardData->currencies) CreateFlyingObjects(*rewardData->currencies);
    if (rewardData->items) CreateFlyingObjects(*rewardData->items);
}

void FlyingObjectHelper::CreateFlyingObjects(const Platform::OrderedMap<std::string, RewardHelper::EntryPtr>& rewards) {
    for (const auto& [id, entry] : rewards) CreateFlyingObject({id, entry});
}

void FlyingObjectHelper::CreateFlyingObjects(const std::vector<RewardHelper::Entry>& rewards) {
    for (const auto& reward : rewards) CreateFlyingObject(reward);
}

void FlyingObjectHelper::CreateFlyingObject(const RewardHelper::Entry& reward) {
    const auto& [id, entry] = reward;
    if (!entry) return;
    RewardViewModel::FlightList flights;
    // Created paused and without a placing function, so the records keep their default start.
    if (ConfigManager::HasConfig(id)) CreateCoins(id, entry->amount, MaxRewardFlights, {}, true, &flights);
    // Assigned even if no coin was made, so a list from an earlier call is replaced and does not
    // linger.
    entry->flyingObjects = std::move(flights);
}

void FlyingObjectHelper::CreateCurrencyFlyingObjects(Platform::float2 startViewportPosition, const std::string& currency,
                                                     double amount, const std::string& layer, float scale, int limit) {
    CreateCoins(currency, amount, limit,
                [&](CurrencyFlyingObjectData& data) {
                    // Scatters the coins over a small disc so they do not overlap exactly: around
                    // x = 0.5 they start between 0.425 and 0.575. The lambda may capture by
                    // reference because CreateCoins calls it before returning.
                    const Platform::float2 disc = Platform::Random::insideUnitCircle();
                    data.startViewportPosition = {startViewportPosition.x + disc.x * 0.075f,
                                                  startViewportPosition.y + disc.y * 0.075f, 0};
                    data.layer = layer;
                    data.scale = scale;
                },
                false, nullptr);
}

void FlyingObjectHelper::CreateCurrencyFlyingObjects(const std::string& startId, const std::string& currency,
                                                     double amount, const std::string& layer, float scale) {
    CreateCoins(currency, amount, MaxBurstFlights,
                [&](CurrencyFlyingObjectData& data) {
                    // Only the id of the start is stored here; no viewport position is set.
                    data.startId = startId;
                    data.layer = layer;
                    data.scale = scale;
                },
                false, nullptr);
}

// Replaces any earlier function; passing an empty one makes texts start at the pointer again.
void FlyingObjectHelper::SetPointerStart(PointerStart start) { pointerStart() = std::move(start); }

void FlyingObjectHelper::ShowFlyingTextOnClick(const std::string& str, Platform::float3 offset) {
    ShowText(DefaultFlyingText, str, offset);
}

void FlyingObjectHelper::ShowCurrencySpentFlyingText(const std::string& str, Platform::float3 offset) {
    ShowText(CurrencySpentFlyingText, str, offset);
}
