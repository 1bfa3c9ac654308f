// The tutorial's analytics events (least form: keeps the service it will send through).
#pragma once

namespace Zelt::Framework::Services::Analytics {
class IAnalyticsService;
}

class TutorialAnalytics {
public:
    explicit TutorialAnalytics(Zelt::Framework::Services::Analytics::IAnalyticsService* analytics)
        : analyticsService(analytics) {}
    Zelt::Framework::Services::Analytics::IAnalyticsService* analyticsService;
};
