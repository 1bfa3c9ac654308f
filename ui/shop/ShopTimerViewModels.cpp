/*
 * Keeps the remaining time of a timed or a refreshing offer as formatted text. Each view model
 * finds the offer's Meta entity by product id, registers itself there as a listener and fills the
 * text once at the start; later events update it. Destroy removes the listener through the held
 * entity, so it must run before the view model goes away.
 */
#include "ui/shop/ShopTimerViewModels.h"

#include "meta/shop/ShopExtensions.h"
#include "platform/core/Exceptions.h"
#include "shell/config/ConfigManager.h"
#include "shell/constants/TimeHelper.h"
#include "ui/shop/ShopViewHelpers.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaEntity.h"

using namespace ShopViewHelpers;

void TimedShopProductViewModel::Initialize(const Platform::Value& arg) {
    const std::string id = arg.IsNull() ? std::string() : arg.ConvertTo<std::string>();
    configEntity_ = ConfigManager::GetConfig(id);
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(Meta(), id);
    // A product without a Meta entity is accepted here and leaves the text empty, while the
    // refreshing view model throws for it.
    if (!entity) return;
    product_.Set(entity);
    entity->AddTimedShopProductListener(this);
    if (!entity->hasTimedShopProduct()) throw Platform::KeyNotFoundException("Offer " + id + " has no countdown");
    // Calls the handler directly to show the current time without waiting for the first event.
    OnTimedShopProduct(entity, entity->timedShopProduct()->remainingTime);
}

void TimedShopProductViewModel::Destroy() {
    if (MetaEntity* entity = product_.Live()) {
        // The listener component may already be gone from the entity, so it is tested before the
        // removal.
        if (entity->hasTimedShopProductListener()) entity->RemoveTimedShopProductListener(this, true);
    }
    product_.Reset();
}

void TimedShopProductViewModel::OnTimedShopProduct(MetaEntity*, float remainingTime) {
    remainingTime_ = TimeHelper::FormatTime(remainingTime);
    OnPropertyChanged("RemainingTime");
}

void RefreshingShopProductViewModel::Initialize(const Platform::Value& arg) {
    const std::string id = arg.IsNull() ? std::string() : arg.ConvertTo<std::string>();
    // A null or empty argument means no countdown; an id that finds no entity is an error.
    if (id.empty()) return;
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(Meta(), id);
    if (!entity) throw Platform::NullReferenceException("Offer " + id + " is not on offer");
    productEntity_.Set(entity);
    entity->AddRefreshingShopProductListener(this);
    UpdateTimer();
}

void RefreshingShopProductViewModel::Destroy() {
    if (MetaEntity* entity = productEntity_.Live()) {
        if (entity->hasRefreshingShopProductListener()) entity->RemoveRefreshingShopProductListener(this, true);
    }
    productEntity_.Reset();
}

// The event's values are ignored: UpdateTimer reads the component, so the start and later events
// share one calculation.
void RefreshingShopProductViewModel::OnRefreshingShopProduct(MetaEntity*, double, const Platform::DateTime&) { UpdateTimer(); }

void RefreshingShopProductViewModel::UpdateTimer() {
    MetaEntity* entity = productEntity_.Live();
    if (!entity || !entity->hasRefreshingShopProduct()) return;
    // The time is derived from the clock: a refresh due at 12:00:00 read at 11:58:30 gives 90
    // seconds.
    remainingTime_ = TimeHelper::FormatTime((entity->refreshingShopProduct()->nextRefreshDate - ShopExtensions::UtcNow()).TotalSeconds());
    OnPropertyChanged("RemainingTime");
}
