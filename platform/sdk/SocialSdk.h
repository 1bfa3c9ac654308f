// Stand-in for the social SDK: initialisation, app activation and the advertiser-tracking flag,
// recorded in call order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform::Sdk {

class SocialSdk {
public:
    static bool IsInitialized();
    // Completes inside the call unless tests hold completion back.
    static void Init(std::function<void()> onInitComplete);
    static void ActivateApp();
    static void SetAdvertiserTrackingEnabled(bool enabled);

    // For tests: "Init", "ActivateApp", "SetAdvertiserTrackingEnabled True" / "... False".
    static const std::vector<std::string>& Calls();
    static void SetInitialized(bool initialized);
    static void SetCompleteAtOnce(bool atOnce);
    static void CompletePending();
    static void Reset();
};

}  // namespace Platform::Sdk
