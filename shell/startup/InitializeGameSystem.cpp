/*
 * Runs one coroutine on the framework hub that brings up the online services, then sets the
 * analytics payload and logs the tutorial status.
 */
#include "shell/startup/InitializeGameSystem.h"

#include <string>

#include "framework/logging/Dbg.h"
#include "framework/services/IMonoService.h"
#include "platform/engine/Log.h"
#include "shell/analytics/AnalyticsHandlerService.h"
#include "shell/analytics/OnlineServicesCore.h"
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"
#include "shell/tutorial/TutorialService.h"
#include "world/contexts/Contexts.h"

using Zelt::Framework::Utils::Dbg;

InitializeGameSystem::InitializeGameSystem(Contexts& contexts)
    : gameContext(contexts.game.get()), metaContext(contexts.meta.get()), configContext(contexts.config.get()) {}

// The routine is static and touches no member, so it does not depend on this system staying alive
// between frames.
void InitializeGameSystem::Initialize() { AppServices::Mono()->AttachCoroutine(InitializeRoutine()); }

Platform::Routine InitializeGameSystem::InitializeRoutine() {
    // In any other state the start and the wait are both skipped.
    if (OnlineServicesCore::State() == ServicesInitializationState::Uninitialized) {
        Dbg::LogAsync("Initializing online services");
        auto started = OnlineServicesCore::InitializeAsync();
        co_await Platform::Wait::Until(started.IsCompletedFn());
        Dbg::LogAsync("Online services initialized");
    }
    // Placed after the wait, so a start made here has completed before the payload is set.
    GameServices::AnalyticsHandler()->SetPayloads();
    Platform::Log::Info(std::string("Tutorial Status: ") + (GameServices::Tutorial()->IsEnabled() ? "True" : "False"));
}
