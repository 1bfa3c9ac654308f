/*
 * Start-up steps are queued from the moment the controller exists and drained later, because they
 * can occur before there is an analytics service to receive them. AddStep stamps and appends, the
 * AppServices initialization event supplies the service, and LateUpdate then sends from the front,
 * so events keep the order in which the steps were added. The static instance pointer follows the
 * controller through Awake, OnDestroy and an engine reset.
 */
#include "shell/analytics/AppLoadFunnelEventController.h"

#include "framework/services/analytics/IAnalyticsService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "shell/constants/Constants.h"
#include "shell/services/AppServices.h"

AppLoadFunnelEventController* AppLoadFunnelEventController::instance_ = nullptr;

void AppLoadFunnelEventController::Awake() {
    // A function-local static is initialized once per process, so repeated Awake calls add a
    // single reset handler.
    static const bool forgottenOnReset = [] {
        // An engine reset destroys the controller without OnDestroy.
        Platform::Engine::resetting().Add([] { instance_ = nullptr; });
        return true;
    }();
    (void)forgottenOnReset;
    instance_ = this;
    AppServices::OnInitialized().Add<&AppLoadFunnelEventController::OnFrameworkInitialized>(this);
}

void AppLoadFunnelEventController::OnDestroy() {
    AppServices::OnInitialized().Remove<&AppLoadFunnelEventController::OnFrameworkInitialized>(this);
    // An older controller destroyed after a newer Awake must not clear the newer one's pointer.
    if (instance_ == this) instance_ = nullptr;
}

void AppLoadFunnelEventController::OnFrameworkInitialized() { OnServicesInitialized(AppServices::Analytics()); }

void AppLoadFunnelEventController::AddStep(const std::string& step) {
    // Time and frame are read here, not at sending, so waiting in the queue does not distort them.
    loadFunnelEventsData_.push_back({step, Platform::Time::realtimeSinceStartup(), Platform::Time::frameCount()});
}

void AppLoadFunnelEventController::OnServicesInitialized(
    Zelt::Framework::Services::Analytics::IAnalyticsService* analytics) {
    analytics_ = analytics;
    isInitialized_ = true;
}

void AppLoadFunnelEventController::LateUpdate() {
    // With a null service the steps stay queued. Three steps waiting at initialization take three
    // frames to leave.
    if (!isInitialized_ || !analytics_ || loadFunnelEventsData_.empty()) return;
    LoadFunnelData data = std::move(loadFunnelEventsData_.front());
    loadFunnelEventsData_.pop_front();
    Zelt::Framework::Services::Analytics::EventData parameters;
    parameters.Add("step", data.step);
    parameters.Add("duration", data.duration);
    parameters.Add("frame", data.frame);
    analytics_->TrackCustomEvent(Constants::Analytics::LOAD_FUNNEL, parameters);
}
