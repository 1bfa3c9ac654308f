/*
 * Packs a flow id, a step id and an index into one custom event and hands it to the analytics
 * service; without a service the call does nothing.
 */
#include "shell/tutorial/TutorialAnalytics.h"

#include <cstdint>

#include "framework/services/analytics/IAnalyticsService.h"

void TutorialAnalytics::SendTutorialStepEvent(const std::string& flowId, const std::string& stepId, int index) {
    if (!analyticsService) return;
    Zelt::Framework::Services::Analytics::EventData data;
    data.Set("tutorial_flow_id", Platform::Value(flowId));
    data.Set("tutorial_step_id", Platform::Value(stepId));
    data.Set("tutorial_index", Platform::Value(static_cast<std::int32_t>(index)));
    analyticsService->TrackCustomEvent("tutorial_complete", data);
}
