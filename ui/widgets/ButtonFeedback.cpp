#include "ui/widgets/ButtonFeedback.h"

#include "framework/services/analytics/IAnalyticsService.h"
#include "shell/analytics/AnalyticsHandlerService.h"
#include "shell/effects/EffectHandlerService.h"
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"

namespace {
ButtonFeedback::Hooks& hooks() {
    static ButtonFeedback::Hooks h;
    return h;
}
}  // namespace

void ButtonFeedback::SetHooks(Hooks h) { hooks() = std::move(h); }
void ButtonFeedback::ClearHooks() { hooks() = {}; }

bool ButtonFeedback::ServicesReady() {
    if (hooks().ready) return hooks().ready();
    return GameServices::IsInitialized();
}

void ButtonFeedback::PlayTap(const std::string& path) {
    if (hooks().playTap) return hooks().playTap(path);
    GameServices::EffectHandler()->PlayStandartEffect(path, 1, 1);
}

int ButtonFeedback::SessionIndex() {
    if (hooks().sessionIndex) return hooks().sessionIndex();
    auto* analytics = AppServices::Analytics();
    return analytics ? analytics->GetSessionIndex() : 0;
}

void ButtonFeedback::SendFtue(const std::string& eventName) {
    if (hooks().sendFtue) return hooks().sendFtue(eventName);
    GameServices::AnalyticsHandler()->SendFTUEEvent(eventName);
}
