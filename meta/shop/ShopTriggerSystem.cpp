/*
 * Reacts to entities that gain ShopTrigger and swaps that flag for ShopProduct, which
 * ShopExtensions looks for when it decides whether a triggered product is shown.
 */
#include "meta/shop/ShopTriggerSystem.h"

#include "world/contexts/Contexts.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaMatcher.h"

ShopTriggerSystem::ShopTriggerSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::ShopTrigger().Added()) {}

void ShopTriggerSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* entity : entities) {
        // Clearing the flag lets a later trigger on the same entity count as added again.
        entity->isShopTrigger(false);
        entity->isShopProduct(true);
    }
}
