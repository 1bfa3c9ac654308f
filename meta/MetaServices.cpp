/*
 * Looks up two game services on demand; the result is null until GameServices is initialized, so
 * callers must check it.
 */
#include "meta/MetaServices.h"

#include "shell/services/GameServices.h"

AnalyticsHandlerService* MetaServices::Analytics() {
    return GameServices::IsInitialized() ? GameServices::AnalyticsHandler() : nullptr;
}

EffectHandlerService* MetaServices::Effects() {
    return GameServices::IsInitialized() ? GameServices::EffectHandler() : nullptr;
}
