/*
 * Feeds both the shop's entry button and its category list from the Meta and configuration
 * contexts. Initialize registers for changes, and each event handler reruns one of three updates:
 * the categories, the notification or the unlock state. Every update recalculates its result from
 * the contexts, ignoring the event's values, and then raises the property change. Only a view with
 * populateElements set builds the list and listens to the purchased products holder.
 */
#include "ui/shop/ShopViewModel.h"

#include <vector>

#include "meta/currency/CurrencyExtensions.h"
#include "meta/shop/ShopExtensions.h"
#include "platform/engine/Prefab.h"
#include "shell/config/ConfigManager.h"
#include "ui/shop/ShopViewHelpers.h"
#include "ui/views/UIViews.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigContext.h"
#include "world/config/ConfigEntity.h"
#include "world/config/ConfigMatcher.h"
#include "world/contexts/EntityValue.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaMatcher.h"

using namespace ShopViewHelpers;
using Zelt::UI::BindingList;
using Zelt::UI::UIListBinder;

void ShopViewModel::Initialize(const Platform::Value&) {
    MetaContext& meta = Meta();
    if (populateElements) {
        UpdateElements();
        // Without a holder the list is still built, but no event will refresh it.
        if (MetaEntity* holder = meta.purchasedProductsEntity()) {
            productsHolder_.Set(holder);
            holder->AddPurchasedProductsListener(this);
            holder->AddAnyShopProductRemovedListener(this);
        }
    }
    // An entity of its own carries the three listeners for changes on any entity, so destroying it
    // in Destroy drops them together.
    MetaEntity* listener = meta.CreateEntity();
    metaListener_.Set(listener);
    listener->AddAnyCurrencyListener(this);
    listener->AddAnyFreePurchaseCounterListener(this);
    listener->AddAnyPlayerLevelListener(this);
    UpdateUnlock();
}

void ShopViewModel::Destroy() {
    if (MetaEntity* listener = metaListener_.Live()) listener->Destroy();
    metaListener_.Reset();
    // The flag must keep the value it had in Initialize, because it decides both whether the
    // holder's listeners are added and whether they are removed. The holder is shared, so only
    // this object's listeners are taken off and the entity is left alive.
    if (populateElements) {
        if (MetaEntity* holder = productsHolder_.Live()) {
            if (holder->hasPurchasedProductsListener()) holder->RemovePurchasedProductsListener(this, true);
            if (holder->hasAnyShopProductRemovedListener()) holder->RemoveAnyShopProductRemovedListener(this, true);
        }
        productsHolder_.Reset();
        if (elements_) elements_->clear();
        OnPropertyChanged("Elements");
    }
}

void ShopViewModel::OpenShopPopup(const std::string& source) {
    // The source is captured by copy, so it stays valid however late the edit runs. The category
    // is left empty, which opens the shop at the top.
    UIViews::Popup::Shop.Show([source](std::shared_ptr<ShopPopupProperties> p) {
        p->source = source;
        return p;
    });
}

void ShopViewModel::UpdateElements() {
    if (elements_) elements_->clear();
    else elements_ = std::make_shared<BindingList>();
    for (ConfigEntity* category : ConfigManager::GetConfig(ConfigMatcher::ShopCategory())) {
        const auto& bundles = category->shopCategory()->bundles;
        bool visible = false;
        if (bundles) {
            // One visible product is enough, and the rest are then no longer checked: if only the
            // second of three is visible, the third is never asked about. A category with null or
            // empty bundles stays hidden.
            for (const std::string& id : *bundles) visible = visible || ShopExtensions::IsProductVisible(id);
        }
        if (!visible) continue;
        // A category without a prefab component is still listed, with a null prefab.
        const Platform::Prefab* prefab = category->hasPrefab() ? Platform::Prefab::Find(category->prefab()->path) : nullptr;
        elements_->push_back(Platform::Value::Object(
            std::make_shared<UIListBinder::ListBindingResourceData>(BoxEntity(category), prefab)));
    }
    OnPropertyChanged("Elements");
}

void ShopViewModel::UpdateNotification() {
    MetaContext& meta = Meta();
    // Owning a single key of either kind already decides the result and spares the search through
    // the free purchases.
    bool notify = CurrencyExtensions::GetCurrency(meta, "normal_key") > 0 || CurrencyExtensions::GetCurrency(meta, "golden_key") > 0;
    if (!notify) {
        std::vector<ConfigEntity*> categories = ConfigManager::GetConfig(ConfigMatcher::ShopCategory());
        for (MetaEntity* entity : meta.GetGroup(MetaMatcher::FreePurchaseCounter()).GetEntities<MetaEntity>()) {
            if (notify) break;
            // A free purchase counts only while its counter is above zero and its id appears in
            // some category's bundles, so a leftover counter for an unlisted product raises no
            // notification.
            if (entity->freePurchaseCounter()->value <= 0 || !entity->hasUniqueId()) continue;
            for (ConfigEntity* category : categories) {
                const auto& bundles = category->shopCategory()->bundles;
                if (bundles && std::find(bundles->begin(), bundles->end(), entity->uniqueId()->id) != bundles->end()) {
                    notify = true;
                    // Leaves only the category loop; the test at the top of the outer loop then
                    // ends the search.
                    break;
                }
            }
        }
    }
    hasNotification_ = notify;
    OnPropertyChanged("HasNotification");
}

void ShopViewModel::UpdateUnlock() {
    MetaContext& meta = Meta();
    ConfigContext& config = *Contexts::sharedInstance().config;
    // Without a configured level or a level holder the shop counts as open at level 1.
    unlockLevel_ = config.hasShopConfig() ? config.shopConfig()->unlockLevel : 1;
    const int level = meta.hasPlayerLevel() ? meta.playerLevel()->currentLevel : 1;
    // Reaching the level is enough: with an unlock level of 5, level 4 is locked and level 5 is
    // open.
    isUnlocked_ = level >= unlockLevel_;
    OnPropertyChanged("UnlockLevel");
    OnPropertyChanged("IsUnlocked");
}

void ShopViewModel::OnPurchasedProducts(MetaEntity*, const std::shared_ptr<Platform::OrderedMap<std::string, std::shared_ptr<std::vector<Platform::DateTime>>>>&) {
    UpdateElements();
}
void ShopViewModel::OnAnyShopProductRemoved(MetaEntity*) { UpdateElements(); }
void ShopViewModel::OnAnyCurrency(MetaEntity*, double) { UpdateNotification(); }
void ShopViewModel::OnAnyFreePurchaseCounter(MetaEntity*, std::int32_t) { UpdateNotification(); }
void ShopViewModel::OnAnyPlayerLevel(MetaEntity*, std::int32_t) { UpdateUnlock(); }
