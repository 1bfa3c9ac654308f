// Stand-in for the product-analytics SDK: records initialisation and every custom event.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/AttributionSdk.h"

namespace Platform::Sdk {

class ProductAnalyticsSdk {
public:
    static void Initialize();
    static void CustomEvent(const std::string& eventName, const SdkValues& values);

    static int InitializeCount();
    static const std::vector<SdkEvent>& Events();
    static void Reset();
};

}  // namespace Platform::Sdk
