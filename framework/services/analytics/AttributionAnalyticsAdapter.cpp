/*
 * Forwards events to the attribution SDK as lists of texts. Initialize has to run first, since it
 * creates the engine object whose listener starts the SDK. Custom events merge three maps into one
 * before the single send, while MMP events carry only a name.
 */
#include "framework/services/analytics/AttributionAnalyticsAdapter.h"

#include "framework/services/analytics/AdapterValueText.h"
#include "framework/services/analytics/AttributionSdkListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/sdk/AttributionSdk.h"

namespace Zelt::Framework::Services::Analytics {

using Platform::Sdk::AttributionSdk;

AttributionAnalyticsAdapter::AttributionAnalyticsAdapter(Mono::IMonoService& monoService, bool canSendCustomEvent)
    : monoService(monoService), canSendCustomEvent(canSendCustomEvent) {}

void AttributionAnalyticsAdapter::Initialize(IAnalyticsService* analyticsService) {
    auto* object = Platform::GameObject::Create(LISTENER_OBJECT);
    // The listener on this object is registered with the SDK, so it must survive scene changes.
    Platform::Object::DontDestroyOnLoad(object);
    object->AddComponent<AttributionSdkListener>();  // starts the SDK in its Awake
    // Read once, after the SDK has been started; the payload function below returns this stored
    // copy and captures this, so the adapter must outlive its use.
    attributionId = AttributionSdk::GetAttributionId();
    if (analyticsService)
        analyticsService->AddToEventPayload(ATTRIBUTION_ID_KEY, [this] { return Platform::Value(attributionId); });
}

void AttributionAnalyticsAdapter::TrackCustomEvent(const std::string& eventName, const EventData& eventData,
                                                   const Payload& eventPayloadData, const Payload& payloadData) {
    // Leaves before any payload function is evaluated.
    if (!canSendCustomEvent) return;
    Platform::OrderedMap<std::string, std::string> values;
    AppendValues(values, eventData);
    AppendValues(values, payloadData);
    AppendValues(values, eventPayloadData);
    AttributionSdk::SendEvent(eventName, ToSdkValues(values));
}

void AttributionAnalyticsAdapter::TrackMMPEvent(const std::string& eventName) {
    AttributionSdk::SendEvent(eventName, {});
}

}  // namespace Zelt::Framework::Services::Analytics
