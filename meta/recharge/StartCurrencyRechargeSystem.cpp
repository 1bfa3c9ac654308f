/*
 * Decides whether a currency entity should have a recharge timer, by comparing its balance with
 * the effective maximum. It creates the timer at 0 and leaves the counting to
 * CurrencyRechargeSystem.
 */
#include "meta/recharge/StartCurrencyRechargeSystem.h"

#include "meta/recharge/RechargeClock.h"
#include "platform/ecs/Matcher.h"
#include "shell/config/ConfigManager.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaMatcher.h"

StartCurrencyRechargeSystem::StartCurrencyRechargeSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta,
                     Platform::Ecs::Matcher::AllOf({MetaMatcher::Currency(), MetaMatcher::CurrencyRechargable()}).Added()) {}

void StartCurrencyRechargeSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* entity : entities) {
        // Entities were collected before this pass and may have lost a component since.
        if (!entity->hasCurrency() || !entity->hasUniqueId()) continue;
        ConfigEntity* config = ConfigManager::GetConfig(entity->uniqueId()->id);
        if (!config || !config->hasCurrencyRechargeConfig()) continue;
        const float maximum = RechargeLimits::EffectiveMaximum(*entity, *config);
        if (entity->currency()->amount < maximum) {
            // A running timer is left alone, so spending again does not throw away the time
            // already gathered.
            if (!entity->hasCurrencyRecharge()) entity->AddCurrencyRecharge(0, config->currencyRechargeConfig()->duration);
        } else if (entity->hasCurrencyRecharge()) {
            // A balance equal to the maximum counts as full: 5 of 5 ends the timer.
            entity->RemoveCurrencyRecharge();
        }
    }
}
