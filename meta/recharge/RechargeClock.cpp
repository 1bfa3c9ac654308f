/*
 * Gives the recharge systems one source for the frame time and one for the balance limit, so that
 * starting and running a timer follow the same rules.
 */
#include "meta/recharge/RechargeClock.h"

#include "platform/engine/Time.h"
#include "shell/services/GameServices.h"
#include "shell/services/ITimeService.h"
#include "world/config/ConfigEntity.h"
#include "world/meta/MetaEntity.h"

float RechargeClock::DeltaTime(ITimeService* time) {
    // A service that was passed in wins over the game services.
    if (time) return time->DeltaTime();
    if (GameServices::IsInitialized()) return GameServices::Time()->DeltaTime();
    return Platform::Time::deltaTime();
}

float RechargeLimits::EffectiveMaximum(const MetaEntity& entity, const ConfigEntity& config) {
    float maximum = config.hasCurrencyRechargeConfig() ? config.currencyRechargeConfig()->max : 0.f;
    // Needs both the entity's flag and a configured value: a max of 30, a limit of 10 and an extra
    // recharge of 5 give 45.
    if (entity.isExtraRechargeLimit() && config.hasExtraRechargeLimitConfig()) maximum += config.extraRechargeLimitConfig()->value;
    if (entity.hasExtraEnergyRecharge()) maximum += static_cast<float>(entity.extraEnergyRecharge()->value);
    return maximum;
}
