/*
 * Looks the controller up on each call, so a step sent while none exists is dropped, not queued.
 */
#include "shell/startup/LoadFunnelStep.h"

#include "shell/analytics/AppLoadFunnelEventController.h"

void AddLoadFunnelStep(const std::string& step) {
    if (auto* controller = AppLoadFunnelEventController::Instance()) controller->AddStep(step);
}
