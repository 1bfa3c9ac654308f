// Reports each completed tutorial step as the custom event "tutorial_complete".
#pragma once

#include <string>

namespace Zelt::Framework::Services::Analytics {
class IAnalyticsService;
}

class ITutorialAnalytics {
public:
    // Virtual, so that an implementation can be destroyed through a pointer to this interface.
    virtual ~ITutorialAnalytics() = default;
    virtual void SendTutorialStepEvent(const std::string& flowId, const std::string& stepId, int index) = 0;
};

class TutorialAnalytics : public ITutorialAnalytics {
public:
    explicit TutorialAnalytics(Zelt::Framework::Services::Analytics::IAnalyticsService* analytics)
        : analyticsService(analytics) {}
    void SendTutorialStepEvent(const std::string& flowId, const std::string& stepId, int index) override;

    // Not owned: nothing here deletes it, so the service must outlive this object. May be null,
    // and then nothing is sent.
    Zelt::Framework::Services::Analytics::IAnalyticsService* analyticsService;
};
