/*
 * Carries the result of the SDK's dependency check from its callback to the main thread and
 * announces readiness there. The callback stores the status under a lock, and a frame hook polls
 * for it, takes it once and then removes itself. A successful status sets the app and the ready
 * flag before handlers run.
 */
#include "framework/services/crash/AppPlatformService.h"

#include <mutex>
#include <optional>

#include "framework/logging/Dbg.h"
#include "platform/engine/Engine.h"

namespace Zelt::Framework::Services::Crash {

using Platform::Sdk::AppPlatformSdk;
using Platform::Sdk::DependencyStatus;
using Utils::Dbg;

// Written by the SDK's worker, read by the main thread; outlives the service if the worker
// finishes late.
struct AppPlatformService::Handoff {
    std::mutex mutex;
    std::optional<DependencyStatus> status;
};

AppPlatformService::AppPlatformService() : handoff(std::make_shared<Handoff>()) {
    hook = Platform::Engine::AddPhaseHook(Platform::FramePhase::Events, [this] { TakeHandoff(); });
    // The callback captures the shared handoff and not this, so a result that arrives after
    // destruction still has valid memory to write to.
    AppPlatformSdk::CheckAndFixDependenciesAsync([shared = handoff](DependencyStatus status) {
        std::lock_guard lock(shared->mutex);
        shared->status = status;
    });
}

AppPlatformService::~AppPlatformService() {
    // The hook's lambda holds this, so a hook still waiting for a result must go before the object
    // does.
    if (hook) Platform::Engine::RemovePhaseHook(hook);
}

void AppPlatformService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void AppPlatformService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void AppPlatformService::TakeHandoff() {
    std::optional<DependencyStatus> status;
    {
        std::lock_guard lock(handoff->mutex);
        // The swap empties the slot and keeps the lock short; Complete and its handlers run
        // without it.
        status.swap(handoff->status);
    }
    if (!status) return;
    Platform::Engine::RemovePhaseHook(hook);
    hook = 0;
    Complete(*status);
}

// On failure isReady stays false and the handlers are not called.
void AppPlatformService::Complete(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        Dbg::LogError(std::string("Could not resolve all app-platform SDK dependencies: ") +
                      Platform::Sdk::ToString(status));
        return;
    }
    app = AppPlatformSdk::DefaultInstance();
    Dbg::Log("App-platform SDK is ready to use");
    isReady = true;
    onReady.Invoke(this);
}

Platform::DelegateKey AppPlatformService::AddOnReady(ReadyHandler handler) {
    const auto key = onReady.Add(handler);
    if (isReady) handler(this);
    return key;
}

bool AppPlatformService::RemoveOnReady(const ReadyHandler& handler) { return onReady.Remove(handler); }

}  // namespace Zelt::Framework::Services::Crash
