// Records one step per start-up state and sends them as "load_funnel" events, one per frame,
// once the framework services are ready (a first launch may wait for consent first).
#pragma once

#include <deque>
#include <string>

#include "platform/engine/Behaviour.h"
#include "shell/analytics/LoadFunnelData.h"

namespace Zelt::Framework::Services::Analytics {
class IAnalyticsService;
}

class AppLoadFunnelEventController : public Platform::Behaviour {
public:
    // The live controller, or null.
    static AppLoadFunnelEventController* Instance() { return instance_; }

    // Stores the instance and listens to AppServices::OnInitialized, so it must be created before
    // the framework registry is built.
    void Awake() override;
    void OnDestroy() override;
    // Sends the oldest queued step, after every update of the frame.
    void LateUpdate() override;

    // Queues {step, real seconds since start, frame number} at the moment of the call.
    void AddStep(const std::string& step);
    // From now on steps are sent, through the given analytics service.
    void OnServicesInitialized(Zelt::Framework::Services::Analytics::IAnalyticsService* analytics);

    bool isInitialized() const { return isInitialized_; }
    const std::deque<LoadFunnelData>& loadFunnelEventsData() const { return loadFunnelEventsData_; }

private:
    void OnFrameworkInitialized();

    static AppLoadFunnelEventController* instance_;
    std::deque<LoadFunnelData> loadFunnelEventsData_;
    bool isInitialized_ = false;
    Zelt::Framework::Services::Analytics::IAnalyticsService* analytics_ = nullptr;
};
