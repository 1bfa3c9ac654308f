// The one entry point for analytics events: fans every event out to the adapters with the
// lazily evaluated event and user payloads.
#pragma once

#include <functional>
#include <string>

#include "platform/core/OrderedMap.h"
#include "platform/core/Value.h"

namespace Zelt::Framework::Services::Analytics {

class AnalyticsSettings;

using EventData = Platform::OrderedMap<std::string, Platform::Value>;
// Payload values are read at every send, so a payload always reports the current value.
using PayloadValue = std::function<Platform::Value()>;
using Payload = Platform::OrderedMap<std::string, PayloadValue>;

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void TrackCustomEvent(const std::string& eventName, const EventData& eventData) = 0;
    virtual void TrackMMPEvent(const std::string& eventName) = 0;
    virtual void AddToPayload(const std::string& key, PayloadValue value) = 0;
    virtual const Payload& GetPayload() const = 0;
    virtual void AddToEventPayload(const std::string& key, PayloadValue value) = 0;
    virtual const Payload& GetEventPayload() const = 0;
    virtual AnalyticsSettings* GetSettings() const = 0;
    virtual int GetEventIndex() const = 0;
    virtual int GetSessionIndex() const = 0;
    virtual float GetSessionDuration() const = 0;
    virtual float GetTotalDuration() const = 0;
};

class IAnalyticsAdapter {
public:
    virtual ~IAnalyticsAdapter() = default;
    virtual void Initialize(IAnalyticsService* analyticsService) = 0;
    virtual void TrackCustomEvent(const std::string& eventName, const EventData& eventData,
                                  const Payload& eventPayloadData, const Payload& payloadData) = 0;
    virtual void TrackMMPEvent(const std::string& eventName) = 0;
};

}  // namespace Zelt::Framework::Services::Analytics
