/*
 * Starts the attribution SDK from an engine callback and passes its results on to the SDK's debug
 * log. Awake takes the developer key from the analytics settings, registers this object as the
 * listener and then starts the SDK.
 */
#include "framework/services/analytics/AttributionSdkListener.h"

#include "framework/logging/Dbg.h"
#include "framework/logging/LogColor.h"
#include "framework/services/analytics/AnalyticsSettings.h"

namespace Zelt::Framework::Services::Analytics {

using Platform::Sdk::AttributionSdk;
using Utils::Dbg;

void AttributionSdkListener::Awake() {
    const auto* settings = AnalyticsSettings::Instance();
    // A missing settings asset is treated like an empty key: both end in the red log line, and the
    // SDK is started all the same.
    const std::string devKey = settings ? settings->attributionDevKey : std::string();
    // The key itself is a secret and never reaches the log.
    if (devKey.empty())
        Dbg::Log("Attribution developer key is missing; the attribution SDK starts without one",
                 Utils::LogColor::RED);
    else
        Dbg::Log("Initializing the attribution adapter");
    // The listener is handed over before StartSdk, so it is in place when results arrive. The SDK
    // gets a plain pointer, so this object must stay alive while callbacks can come.
    AttributionSdk::InitSdk(devKey, "", this);
    AttributionSdk::StartSdk();
}

void AttributionSdkListener::onConversionDataSuccess(const std::string& conversionData) {
    AttributionSdk::DebugLog("onConversionDataSuccess", conversionData);
}

void AttributionSdkListener::onConversionDataFail(const std::string& error) {
    AttributionSdk::DebugLog("onConversionDataFail", error);
}

void AttributionSdkListener::onAppOpenAttribution(const std::string& attributionData) {
    AttributionSdk::DebugLog("onAppOpenAttribution", attributionData);
}

void AttributionSdkListener::onAppOpenAttributionFailure(const std::string& error) {
    AttributionSdk::DebugLog("onAppOpenAttributionFailure", error);
}

}  // namespace Zelt::Framework::Services::Analytics
