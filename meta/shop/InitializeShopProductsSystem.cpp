/*
 * Sets offers up in two stages. Initialize walks the configured products and creates entities for
 * those that have triggers or a timed configuration, are still purchasable and do not exist yet.
 * Execute then completes whatever has become a shop product since its last run, whether made here
 * or elsewhere, and adds just the components that are missing, so state already on an entity is
 * kept.
 */
#include "meta/shop/InitializeShopProductsSystem.h"

#include <vector>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "meta/shop/ShopExtensions.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/cron/CronExpression.h"
#include "shell/config/ConfigManager.h"
#include "shell/services/GameServices.h"
#include "shell/services/ITimeService.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigContext.h"
#include "world/config/ConfigEntity.h"
#include "world/config/ConfigMatcher.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaMatcher.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;

InitializeShopProductsSystem::InitializeShopProductsSystem(Contexts& contexts)
    : meta_(*contexts.meta) {}

void InitializeShopProductsSystem::Initialize() {
    // Created before the loop, so that the shop products made below are collected for Execute.
    collector_ = meta_.CreateCollector(MetaMatcher::ShopProduct().Added());
    std::vector<ConfigEntity*> products = ConfigManager::GetConfig(ConfigMatcher::ShopProductConfig());
    for (ConfigEntity* cfg : products) {
        const std::string& id = cfg->uniqueId()->id;
        // Looking the id up first keeps an offer that already exists from being created a second
        // time.
        if (ContextsExtensions::GetEntityWithUniqueId(meta_, id) || !ShopExtensions::CanPurchaseProduct(*cfg)) continue;
        const auto& triggers = cfg->shopProductConfig()->triggerFunctions;
        if (triggers && !triggers->empty()) {
            FunctionData data;
            data.args.Set("product_id", id);
            for (const auto& trigger : *triggers) {
                // A trigger answers with the Meta entity it made, boxed as a handle.
                MetaEntity* entity = *trigger->Execute(data).As<std::shared_ptr<MetaEntity*>>();
                if (!entity) throw Platform::NullReferenceException("Trigger of " + id + " gave no Meta entity");
                entity->AddUniqueId(id);
                // The mark set here is that of a trigger, not of a shop product, so this step
                // alone does not bring the entity to Execute.
                entity->isShopTrigger(true);
            }
            // Triggers take precedence: a product that also has a timed configuration gets no
            // plain entity from the branch below.
            continue;
        }
        if (cfg->hasTimedShopProductConfig()) {
            MetaEntity* entity = meta_.CreateEntity();
            entity->AddUniqueId(id);
            entity->isShopProduct(true);
        }
    }
}

void InitializeShopProductsSystem::Execute() {
    if (!collector_ || collector_->count() == 0) return;
    const std::vector<Platform::Ecs::Entity*> collected = collector_->collectedEntities();
    for (Platform::Ecs::Entity* base : collected) {
        auto* entity = static_cast<MetaEntity*>(base);
        ConfigEntity* cfg = ConfigManager::GetConfig(entity->uniqueId()->id);
        if (!cfg) throw Platform::NullReferenceException("Shop product " + entity->uniqueId()->id + " is not configured");
        if (cfg->hasTimedShopProductConfig()) {
            const auto& timed = *cfg->timedShopProductConfig();
            // An existing countdown is left running rather than started again.
            if (timed.duration > 0 && !entity->hasTimedShopProduct()) {
                entity->AddTimedShopProduct(timed.duration);
            } else if (timed.refreshCronExpression && !entity->hasRefreshingShopProduct()) {
                const Platform::DateTime now = ShopExtensions::UtcNow();
                // The timer starts at the seconds left until the next occurrence: at 10:00, a
                // schedule for midnight gives 14 hours, or 50400. A schedule with no further
                // occurrence adds no timer.
                if (auto next = timed.refreshCronExpression->GetNextOccurrence(now))
                    entity->AddRefreshingShopProduct((*next - now).TotalSeconds(), *next);
            }
        }
        // An existing counter is kept even at zero, so free purchases already used do not come
        // back here.
        if (cfg->hasFreeShopProductConfig() && !entity->hasFreePurchaseCounter())
            entity->AddFreePurchaseCounter(cfg->freeShopProductConfig()->amount);
    }
    collector_->ClearCollectedEntities();
}

void InitializeShopProductsSystem::TearDown() {
    if (collector_) collector_->Deactivate();
}
