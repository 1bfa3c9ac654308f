// Sends custom events to the attribution SDK with the event data, the user payload and the
// event payload as texts, in that order.
#pragma once

#include <string>

#include "framework/services/IMonoService.h"
#include "framework/services/analytics/IAnalyticsService.h"

namespace Zelt::Framework::Services::Analytics {

class AttributionAnalyticsAdapter : public IAnalyticsAdapter {
public:
    // Name of the persistent engine object that carries the SDK listener.
    static constexpr const char* LISTENER_OBJECT = "AttributionSdk";
    // Event-payload key of this device's attribution id.
    static constexpr const char* ATTRIBUTION_ID_KEY = "attribution_id";

    AttributionAnalyticsAdapter(Mono::IMonoService& monoService, bool canSendCustomEvent);

    void Initialize(IAnalyticsService* analyticsService) override;
    // A key present twice across the three maps throws DuplicateKeyException; nothing is sent.
    void TrackCustomEvent(const std::string& eventName, const EventData& eventData, const Payload& eventPayloadData,
                          const Payload& payloadData) override;
    // Sent even when custom events are switched off.
    void TrackMMPEvent(const std::string& eventName) override;

private:
    Mono::IMonoService& monoService;
    std::string attributionId;
    bool canSendCustomEvent;
};

}  // namespace Zelt::Framework::Services::Analytics
