/*
 * Installs a check on the recharge configuration that throws for an unusable duration, because
 * CurrencyRechargeSystem divides by it.
 */
#include "meta/recharge/CurrencyConfigHooks.h"

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/Value.h"
#include "world/config/ConfigComponents.h"
#include "world/contexts/AfterReadHooks.h"

void CurrencyConfigHooks::Register() {
    AfterReadHooks::Register<CurrencyRechargeConfigComponent>([](CurrencyRechargeConfigComponent& recharge) {
        // The negated comparison also refuses NaN, for which "duration > 0" is false; isfinite
        // then refuses infinity.
        if (!(recharge.duration > 0) || !std::isfinite(recharge.duration))
            throw Platform::ArgumentOutOfRangeException("duration must be above 0 seconds and finite, got " +
                                                        Platform::FormatDouble(recharge.duration));
    });
}
