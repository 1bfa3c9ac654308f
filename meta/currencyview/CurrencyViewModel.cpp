/*
 * Publishes one currency's balance, recharge time and unlimited-use state to a bound view.
 * Initialize pushes the first values and subscribes to the Meta entity and the flying-object
 * module; Destroy undoes both subscriptions. A balance change and a coin being created or landing
 * all end in OnCurrency, which recomputes Amount from the balance and InFlight. currencyId must be
 * set before Initialize and stay the same until Destroy, which finds the entity by it.
 */
#include "meta/currencyview/CurrencyViewModel.h"

#include <cmath>
#include <limits>

#include "framework/logging/Dbg.h"
#include "meta/currency/CurrencyFlyingObjectData.h"
#include "platform/engine/Object.h"
#include "shell/config/ConfigManager.h"
#include "shell/constants/TimeHelper.h"
#include "ui/flying/FlyingObjectEventArgs.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"
#include "ui/views/UIViews.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"

using Zelt::Framework::Utils::Dbg;

// Covers an owner that did not call Destroy; after an earlier Destroy this does nothing.
CurrencyViewModel::~CurrencyViewModel() { Destroy(); }

// Looked up on each call rather than kept, so a reset of the contexts cannot leave a stale pointer
// here. Callers must handle null.
MetaEntity* CurrencyViewModel::Entity() const {
    if (currencyId.empty()) return nullptr;
    return ContextsExtensions::GetEntityWithUniqueId(*Contexts::sharedInstance().meta, currencyId);
}

std::int64_t CurrencyViewModel::ShownAmount(double balance, double inFlight) {
    // A balance of 120 with 30 in flight shows 90. The min keeps a negative in-flight sum from
    // showing more than the balance. Of the halves, 2.5 shows 2 and 3.5 shows 4.
    const double shown = std::nearbyint(std::min(balance, balance - inFlight));  // halves to even
    if (std::isnan(shown)) return 0;
    constexpr double high = 9223372036854775807.0;  // rounds to 2^63
    // The range is tested before the cast, because 2^63 does not fit in an int64 and converting it
    // would be undefined behaviour.
    if (shown >= high) return std::numeric_limits<std::int64_t>::max();
    if (shown <= -high) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(shown);
}

void CurrencyViewModel::Initialize(const Platform::Value&) {
    if (isInitialized) return;
    MetaEntity* entity = Entity();
    if (!entity || !entity->hasCurrency()) {
        Dbg::LogError("Currency counter without a currency: \"" + currencyId + "\"");
        return;
    }
    // Set only once the currency is found, so a failed attempt can be repeated when currencyId and
    // the entity are in place.
    isInitialized = true;
    // The cast picks one interface base of this object; Destroy passes the same one so that the
    // removal matches.
    entity->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    OnCurrency(entity, entity->currency()->amount);
    if (auto* module = Zelt::UI::UIManager::GetModule<FlyingObjectModule>()) {
        module->OnFlyingObjectReached.Add<&CurrencyViewModel::OnFlyingObjectChanged>(this);
        module->OnFlyingObjectCreated.Add<&CurrencyViewModel::OnFlyingObjectChanged>(this);
        // Remembered so that Destroy detaches from the module subscribed to here, not from
        // whatever GetModule returns by then.
        subscribedModule = module;
    }
    if (entity->isCurrencyRechargable()) {
        if (entity->hasCurrencyRecharge()) {
            OnCurrencyRecharge(entity, entity->currencyRecharge()->current, entity->currencyRecharge()->duration);
        } else {
            OnCurrencyRechargeRemoved(entity);
        }
        entity->AddCurrencyRechargeListener(static_cast<ICurrencyRechargeListener*>(this));
        entity->AddCurrencyRechargeRemovedListener(static_cast<ICurrencyRechargeRemovedListener*>(this));
        entity->AddInfiniteCurrencyListener(static_cast<IInfiniteCurrencyListener*>(this));
        entity->AddInfiniteCurrencyRemovedListener(static_cast<IInfiniteCurrencyRemovedListener*>(this));
    }
}

void CurrencyViewModel::Destroy() {
    if (!isInitialized) return;
    isInitialized = false;
    // Looked up again: the entity may have gone with a reset of the contexts.
    if (MetaEntity* entity = Entity()) {
        // Recharge and unlimited-use listeners are added for rechargeable currencies only, so each
        // kind is checked before its removal.
        if (entity->hasCurrencyListener()) entity->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
        if (entity->hasCurrencyRechargeListener())
            entity->RemoveCurrencyRechargeListener(static_cast<ICurrencyRechargeListener*>(this));
        if (entity->hasCurrencyRechargeRemovedListener())
            entity->RemoveCurrencyRechargeRemovedListener(static_cast<ICurrencyRechargeRemovedListener*>(this));
        if (entity->hasInfiniteCurrencyListener())
            entity->RemoveInfiniteCurrencyListener(static_cast<IInfiniteCurrencyListener*>(this));
        if (entity->hasInfiniteCurrencyRemovedListener())
            entity->RemoveInfiniteCurrencyRemovedListener(static_cast<IInfiniteCurrencyRemovedListener*>(this));
    }
    if (FlyingObjectModule* module = subscribedModule.Get()) {
        module->OnFlyingObjectReached.Remove<&CurrencyViewModel::OnFlyingObjectChanged>(this);
        module->OnFlyingObjectCreated.Remove<&CurrencyViewModel::OnFlyingObjectChanged>(this);
    }
    subscribedModule = nullptr;
}

double CurrencyViewModel::InFlight(MetaEntity* entity) const {
    ConfigEntity* config = entity && entity->hasUniqueId() ? ConfigManager::GetConfig(entity->uniqueId()->id) : nullptr;
    auto* module = Zelt::UI::UIManager::GetModule<FlyingObjectModule>();
    // Without a currency config or the module no flights can be looked up, so nothing is held back
    // and the full balance shows.
    if (!config || !config->hasCurrencyConfig() || !module) return 0;
    const auto* flights = module->GetFlyingObjectsWithId(config->currencyConfig()->floatingImageAsset);
    if (!flights) return 0;
    double inFlight = 0;
    for (const auto& flight : *flights) {
        auto* coin = dynamic_cast<const CurrencyFlyingObjectData*>(flight.get());
        // Paused coins count; a coin of another currency on the same template does not.
        if (coin && !coin->isReached && coin->currencyId == entity->uniqueId()->id) inFlight += coin->currencyAmount;
    }
    return inFlight;
}

void CurrencyViewModel::OnCurrency(MetaEntity* entity, double amount) {
    const double inFlight = InFlight(entity);
    // InFlight accepts a null entity, so this test can follow it. An entity with another id leaves
    // Amount alone.
    if (!entity || !entity->hasUniqueId() || entity->uniqueId()->id != currencyId) return;
    Amount = ShownAmount(amount, inFlight);
    OnPropertyChanged("Amount");
}

void CurrencyViewModel::OnFlyingObjectChanged(FlyingObjectModule*, const FlyingObjectEventArgs& args) {
    auto* coin = dynamic_cast<const CurrencyFlyingObjectData*>(args.data.get());
    if (!coin || coin->currencyId != currencyId) return;
    MetaEntity* entity = Entity();
    // Feeds the present balance through the same path as a balance change, so the in-flight part
    // is summed again and coins that have landed stop being held back.
    if (entity && entity->hasCurrency()) OnCurrency(entity, entity->currency()->amount);
}

void CurrencyViewModel::OnCurrencyRecharge(MetaEntity*, float current, float duration) {
    // Formats what is left, not what has passed: with current 120 and duration 300 that is 180.
    Time = TimeHelper::FormatTime(static_cast<double>(duration) - static_cast<double>(current));
    OnPropertyChanged("Time");
}

void CurrencyViewModel::OnCurrencyRechargeRemoved(MetaEntity*) {
    Time = "Full";
    OnPropertyChanged("Time");
}

void CurrencyViewModel::OnInfiniteCurrency(MetaEntity*, double remainingTime) {
    IsInfinite = true;
    InfiniteRemainingTime = TimeHelper::FormatTime(remainingTime);
    OnPropertyChanged("IsInfinite");
    OnPropertyChanged("InfiniteRemainingTime");
}

void CurrencyViewModel::OnInfiniteCurrencyRemoved(MetaEntity*) {
    IsInfinite = false;
    InfiniteRemainingTime = TimeHelper::FormatTime(0);
    OnPropertyChanged("IsInfinite");
    OnPropertyChanged("InfiniteRemainingTime");
}

void CurrencyViewModel::OpenShop() {
    UIViews::Popup::Shop.Show([](std::shared_ptr<ShopPopupProperties> record) {
        // The callback edits the properties it is handed and returns the same object.
        record->source = "currency_icon";
        return record;
    });
}
