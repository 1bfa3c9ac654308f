// Starts the attribution SDK when it is created and receives the SDK's conversion callbacks,
// which only go to the SDK's own debug log.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/sdk/AttributionSdk.h"

namespace Zelt::Framework::Services::Analytics {

class AttributionSdkListener : public Platform::Behaviour, public Platform::Sdk::IAttributionConversionListener {
public:
    void Awake() override;

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;
};

}  // namespace Zelt::Framework::Services::Analytics
