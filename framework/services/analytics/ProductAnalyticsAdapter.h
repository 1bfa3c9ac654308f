// Sends custom events to the product-analytics SDK with their own data only.
#pragma once

#include "framework/services/IMonoService.h"
#include "framework/services/analytics/IAnalyticsService.h"

namespace Zelt::Framework::Services::Analytics {

class ProductAnalyticsAdapter : public IAnalyticsAdapter {
public:
    ProductAnalyticsAdapter(Mono::IMonoService& monoService, bool canSendCustomEvent);

    // The service pointer is not used, so null is accepted.
    void Initialize(IAnalyticsService* analyticsService) override;
    void TrackCustomEvent(const std::string& eventName, const EventData& eventData, const Payload& eventPayloadData,
                          const Payload& payloadData) override;
    // Sends the bare name, even when canSendCustomEvent is false.
    void TrackMMPEvent(const std::string& eventName) override;

private:
    Mono::IMonoService& monoService;
    // Fixed at construction; when false, TrackCustomEvent returns before any value is turned into
    // text.
    bool canSendCustomEvent;
};

}  // namespace Zelt::Framework::Services::Analytics
