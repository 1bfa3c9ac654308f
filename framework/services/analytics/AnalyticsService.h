// Fans every analytics event out to the adapters in list order, with the event payload and the
// user payload, counts custom events with a persistent index and keeps the session.
#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/services/IMonoService.h"
#include "framework/services/analytics/IAnalyticsService.h"
#include "framework/services/att/IAttService.h"
#include "framework/services/persistence/ICorePersistenceService.h"

namespace Zelt::Framework::Services::Analytics {

class SessionManager;

class AnalyticsService : public AbstractService, public IAnalyticsService {
public:
    static constexpr const char* EVENT_INDEX = "event_index";

    AnalyticsService(ICorePersistenceService& corePersistence, Att::IAttService& attService,
                     Mono::IMonoService& monoService, std::vector<std::shared_ptr<IAnalyticsAdapter>> adapters);
    ~AnalyticsService() override;

    // Initialises the adapters, registers the common payloads and checks the session.
    void OnInit() override;
    void OnDestroy() override;

    // An adapter that throws ends the call: later adapters, the index increase and the log are
    // skipped and the error reaches the caller.
    void TrackCustomEvent(const std::string& eventName, const EventData& eventData) override;
    void TrackMMPEvent(const std::string& eventName) override;
    // The first registration of a key wins; later ones are ignored silently.
    void AddToPayload(const std::string& key, PayloadValue value) override;
    const Payload& GetPayload() const override { return payloadData; }
    void AddToEventPayload(const std::string& key, PayloadValue value) override;
    const Payload& GetEventPayload() const override { return eventPayloadData; }
    AnalyticsSettings* GetSettings() const override { return settings; }
    int GetEventIndex() const override { return eventIndex; }
    int GetSessionIndex() const override;
    float GetSessionDuration() const override;
    float GetTotalDuration() const override;

    // Null before OnInit.
    SessionManager* GetSessionManager() const { return sessionManager.get(); }

    // "(UTC+02:00) Europe/Berlin": the local offset and, when the system names it, the zone.
    static std::string LocalTimeZoneName();

private:
    void AddPayloads();
    void IncreaseEventIndex();

    AnalyticsSettings* settings = nullptr;
    Payload payloadData;
    Payload eventPayloadData;
    std::vector<std::shared_ptr<IAnalyticsAdapter>> adapters;
    ICorePersistenceService& corePersistence;
    Mono::IMonoService& monoService;
    Att::IAttService& attService;
    std::unique_ptr<SessionManager> sessionManager;
    int eventIndex = 1;
};

}  // namespace Zelt::Framework::Services::Analytics
