/*
 * Turns one shop category's config entity into an id, a title and a list of product cards that
 * views can bind to. Initialize unpacks the entity, then pairs each visible product's data with
 * the prefab that displays it; Destroy empties the list. Both announce changes by property name,
 * and the same list object is reused across calls.
 */
#include "ui/shop/ShopCategoryViewModel.h"

#include "meta/shop/ShopExtensions.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Prefab.h"
#include "shell/config/ConfigManager.h"
#include "ui/shop/ShopViewHelpers.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/contexts/EntityValue.h"
#include "world/meta/MetaEntity.h"

using namespace ShopViewHelpers;
using Zelt::UI::BindingList;
using Zelt::UI::UIListBinder;

void ShopCategoryViewModel::Initialize(const Platform::Value& arg) {
    configEntity_ = UnboxEntity<ConfigEntity>(arg);
    // An argument without a config entity leaves the earlier id, name and cards in place and
    // announces nothing.
    if (!configEntity_) return;
    id_ = configEntity_->uniqueId()->id;
    if (!configEntity_->hasInfo()) throw Platform::KeyNotFoundException("Shop category " + id_ + " has no Info");
    name_ = configEntity_->info()->name;
    OnPropertyChanged("ID");
    OnPropertyChanged("Name");
    if (elements_) elements_->clear();
    else elements_ = std::make_shared<BindingList>();
    const auto& bundles = configEntity_->shopCategory()->bundles;
    if (bundles) {
        for (const std::string& productId : *bundles) {
            // Hidden products are skipped before their config is read, so they need no Prefab
            // component.
            if (!ShopExtensions::IsProductVisible(productId)) continue;
            ConfigEntity* product = ConfigManager::GetConfig(productId);
            if (!product->hasPrefab()) throw Platform::KeyNotFoundException("Shop product " + productId + " has no Prefab");
            const auto& triggers = product->shopProductConfig()->triggerFunctions;
            Platform::Value data = BoxEntity(product);
            // A product with trigger functions or a timed config is passed as its Meta entity; the
            // rest pass their config entity.
            if ((triggers && !triggers->empty()) || product->hasTimedShopProductConfig())
                data = BoxEntity(ContextsExtensions::GetEntityWithUniqueId(Meta(), productId));
            elements_->push_back(Platform::Value::Object(
                std::make_shared<UIListBinder::ListBindingResourceData>(data, Platform::Prefab::Find(product->prefab()->path))));
        }
    }
    OnPropertyChanged("Elements");
}

void ShopCategoryViewModel::Destroy() {
    if (elements_) elements_->clear();
    OnPropertyChanged("Elements");
}
