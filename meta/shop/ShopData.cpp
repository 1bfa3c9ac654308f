/*
 * Packs the shop's product entities and purchase record out of the shared Meta context and puts
 * them back into it. Load consults ConfigManager for each restored product, so the configuration
 * has to be loaded before it runs.
 */
#include "meta/shop/ShopData.h"

#include "framework/serialization/EntitySerializationExtensions.h"
#include "shell/config/ConfigManager.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaMatcher.h"

namespace {
MetaContext& Meta() { return *Contexts::sharedInstance().meta; }
}  // namespace

ShopData ShopData::Create() {
    MetaContext& meta = Meta();
    ShopData data;
    const ComponentTypes types{typeid(ShopProductComponent), typeid(UniqueIdComponent), typeid(TimedShopProductComponent),
                               typeid(RefreshingShopProductComponent), typeid(FreePurchaseCounterComponent)};
    data.shopProducts = EntitySerializationExtensions::ToJson(
        meta.contextInfo(),
        EntitySerializationExtensions::ToComponentMapList(meta.GetGroup(MetaMatcher::ShopProduct()), types));
    // Copies the pointer and not the record, so the packed value and the live component share one
    // object and a later change to it shows in both.
    if (meta.hasPurchasedProducts()) data.purchasedProducts = meta.purchasedProducts()->products;
    return data;
}

void ShopData::Load() const {
    MetaContext& meta = Meta();
    // A default-constructed ShopData holds null here and restores no products.
    if (shopProducts.is_array()) {
        for (MetaEntity* entity : EntitySerializationExtensions::DeserializeGroup(meta, shopProducts)) {
            // The id can be read only once the entity exists, so unwanted products are created
            // first and destroyed afterwards.
            if (!entity->hasUniqueId() || !ConfigManager::HasConfig(entity->uniqueId()->id)) entity->Destroy();
        }
    }
    meta.CreateEntity()->AddPurchasedProducts(purchasedProducts ? purchasedProducts : std::make_shared<PurchasedProducts>());
}
