/*
 * Initialize launches a routine that waits for the online-services core and then raises the static
 * OnInitialized event. The routine runs on the hub when there is one, otherwise on the engine's
 * routine runner. Listeners must subscribe before the core is up, since the event is raised once
 * per successful start.
 */
#include "shell/analytics/ServicesCoreAnalyticsAdapter.h"

#include "framework/logging/Dbg.h"
#include "framework/services/IMonoService.h"
#include "platform/engine/RoutineRunner.h"
#include "shell/analytics/OnlineServicesCore.h"

using Zelt::Framework::Utils::Dbg;

ServicesCoreAnalyticsAdapter::ServicesCoreAnalyticsAdapter(Zelt::Framework::Services::Mono::IMonoService* monoService)
    : monoService_(monoService) {}

Platform::Event<>& ServicesCoreAnalyticsAdapter::OnInitialized() {
    // Created on first use, so subscribing works before any adapter exists.
    static Platform::Event<> event;
    return event;
}

namespace {

Platform::Routine StartCore() {
    Platform::Task<bool> start = OnlineServicesCore::InitializeAsync();
    co_await Platform::Wait::Until(start.IsCompletedFn());
    // Reading the result rethrows a failure, which keeps the event from being raised.
    start.Result();  // a failed start ends the routine and is logged as unhandled
    Dbg::Log("Online services core initialized");
    ServicesCoreAnalyticsAdapter::OnInitialized().Invoke();
    Dbg::Log("Online services core initialization event raised");
}

}  // namespace

void ServicesCoreAnalyticsAdapter::Initialize(Zelt::Framework::Services::Analytics::IAnalyticsService*) {
    if (monoService_) {
        monoService_->AttachCoroutine(StartCore());
    } else {
        Platform::RoutineRunner::Start(StartCore());
    }
}
