/*
 * Looks handlers up in GameServices only after checking that it is initialized; Analytics and
 * Effects let an exception from that lookup through, while AnalyticsIfAny turns a std::exception
 * into null.
 */
#include "meta/services/MetaServices.h"

#include <exception>

#include "shell/services/GameServices.h"

AnalyticsHandlerService* MetaServices::Analytics() {
    return GameServices::IsInitialized() ? GameServices::AnalyticsHandler() : nullptr;
}

AnalyticsHandlerService* MetaServices::AnalyticsIfAny() {
    if (!GameServices::IsInitialized()) return nullptr;
    try {
        return GameServices::AnalyticsHandler();
    } catch (const std::exception&) {
        return nullptr;
    }
}

EffectHandlerService* MetaServices::Effects() {
    return GameServices::IsInitialized() ? GameServices::EffectHandler() : nullptr;
}
