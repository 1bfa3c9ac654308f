/*
 * Forwards events to the product-analytics SDK and leaves both payload maps unread. Initialize
 * starts the SDK and registers nothing with the service.
 */
#include "framework/services/analytics/ProductAnalyticsAdapter.h"

#include "framework/services/analytics/AdapterValueText.h"
#include "platform/sdk/ProductAnalyticsSdk.h"

namespace Zelt::Framework::Services::Analytics {

using Platform::Sdk::ProductAnalyticsSdk;

ProductAnalyticsAdapter::ProductAnalyticsAdapter(Mono::IMonoService& monoService, bool canSendCustomEvent)
    : monoService(monoService), canSendCustomEvent(canSendCustomEvent) {}

void ProductAnalyticsAdapter::Initialize(IAnalyticsService*) { ProductAnalyticsSdk::Initialize(); }

void ProductAnalyticsAdapter::TrackCustomEvent(const std::string& eventName, const EventData& eventData,
                                               const Payload&, const Payload&) {
    // This switch covers custom events only; TrackMMPEvent does not look at it.
    if (!canSendCustomEvent) return;
    Platform::OrderedMap<std::string, std::string> values;
    // A single source map cannot hold a key twice, so no duplicate error can arise here.
    AppendValues(values, eventData);
    ProductAnalyticsSdk::CustomEvent(eventName, ToSdkValues(values));
}

void ProductAnalyticsAdapter::TrackMMPEvent(const std::string& eventName) {
    ProductAnalyticsSdk::CustomEvent(eventName, {});
}

}  // namespace Zelt::Framework::Services::Analytics
