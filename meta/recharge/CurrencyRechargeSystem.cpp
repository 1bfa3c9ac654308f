/*
 * Advances the timer of each currency entity that has one and turns elapsed durations into
 * balance. StartCurrencyRechargeSystem puts the timer on the entity at 0; this system adds the
 * frame time, pays out whole units and takes the timer off once the balance is at the maximum.
 * Both use the same effective maximum, so they agree on when a currency is full.
 */
#include "meta/recharge/CurrencyRechargeSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/logging/Dbg.h"
#include "meta/recharge/RechargeClock.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Matcher.h"
#include "shell/config/ConfigManager.h"
#include "shell/constants/TimeHelper.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaMatcher.h"

CurrencyRechargeSystem::CurrencyRechargeSystem(Contexts& contexts, ITimeService* time) : contexts_(contexts), time_(time) {}

void CurrencyRechargeSystem::Initialize() {
    group_ = &contexts_.meta->GetGroup(Platform::Ecs::Matcher::AllOf({MetaMatcher::Currency(), MetaMatcher::CurrencyRecharge()}));
}

void CurrencyRechargeSystem::Execute() {
    // Lets Execute run even when Initialize was not called before it.
    if (!group_) Initialize();
    const float delta = RechargeClock::DeltaTime(time_);
    // The loop runs over a local list because removing a timer takes the entity out of the group.
    std::vector<MetaEntity*> entities;
    group_->GetEntities(entities);
    for (MetaEntity* entity : entities) {
        if (!entity->hasCurrencyRecharge() || !entity->hasUniqueId()) continue;
        ConfigEntity* config = ConfigManager::GetConfig(entity->uniqueId()->id);
        if (!config || !config->hasCurrencyRechargeConfig()) continue;
        auto* recharge = entity->currencyRecharge();
        if (!(recharge->duration > 0) || !std::isfinite(recharge->duration) || !std::isfinite(recharge->current)) {
            // A timer that cannot run (the configuration and the save refuse such values): start over.
            Zelt::Framework::Utils::Dbg::LogWarning("Recharge timer of " + entity->uniqueId()->id +
                                                    " restarts: its duration was not a finite number above 0, or its time not finite");
            entity->ReplaceCurrencyRecharge(0, config->currencyRechargeConfig()->duration);
            continue;
        }
        const float old = recharge->current;
        // Time is added in place every frame; the Replace below, which reports the change, waits
        // for a new second.
        recharge->current += delta;
        if (TimeHelper::IsSecondChanged(old, recharge->current))
            entity->ReplaceCurrencyRecharge(recharge->current, recharge->duration);
        // Replace may have put another component in place, so the pointer is fetched again before
        // it is read.
        recharge = entity->currencyRecharge();
        if (recharge->current < recharge->duration) continue;
        const float current = recharge->current;
        const float duration = recharge->duration;
        // A long frame can pay several units: with a duration of 10 and a time of 25, units is 2
        // and rest is 5. From a balance of 3 and a maximum of 6 the balance becomes 5 and the
        // timer goes on from 5; with a maximum of 5 it is removed.
        const float units = std::floor(current / duration);
        const float rest = std::fmod(current, duration);
        const float maximum = RechargeLimits::EffectiveMaximum(*entity, *config);
        const double balance = std::min(entity->currency()->amount + units, static_cast<double>(maximum));
        entity->ReplaceCurrency(balance);
        if (maximum > balance) entity->ReplaceCurrencyRecharge(rest, duration);
        else if (entity->hasCurrencyRecharge()) entity->RemoveCurrencyRecharge();
    }
}
