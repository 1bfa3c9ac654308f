/*
 * Keeps one process-wide state that InitializeAsync moves straight to Initialized and Reset moves
 * back.
 */
#include "shell/analytics/OnlineServicesCore.h"

namespace {

ServicesInitializationState state = ServicesInitializationState::Uninitialized;

}  // namespace

ServicesInitializationState OnlineServicesCore::State() { return state; }

Platform::Task<bool> OnlineServicesCore::InitializeAsync() {
    Platform::TaskCompletionSource<bool> source;
    state = ServicesInitializationState::Initialized;
    // The result is set before the task is handed out, so a caller receives it already completed.
    source.TrySetResult(true);
    return source.GetTask();
}

void OnlineServicesCore::Reset() { state = ServicesInitializationState::Uninitialized; }
