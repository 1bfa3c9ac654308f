/*
 * Restores the saved player data on entry, then sends Success at once or after a short delay. A
 * restore that throws ends the path there: the error is logged and shown, and no event is sent.
 */
#include "shell/startup/LoadPlayerDataStartupState.h"

#include <exception>

#include "framework/logging/Dbg.h"
#include "framework/services/IMonoService.h"
#include "platform/engine/Time.h"
#include "shell/save/PlayerDataRestore.h"
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"
#include "shell/startup/LoadFunnelStep.h"

void LoadPlayerDataStartupState::OnEnter() {
    try {
        PlayerDataRestore::Run(*GameServices::Save());
    } catch (const std::exception& error) {
        // A save that does not read stops start-up before anything could overwrite it.
        const std::string message = std::string("Start-up stopped: the saved game could not be read. ") + error.what();
        Zelt::Framework::Utils::Dbg::LogError(message);
        if (showError) showError(message);
        return;
    }
    // A launch that gets here at 2.0 s is under 3.25, so Success follows 0.35 s later; at 3.25 s
    // or more it is sent at once.
    if (Platform::Time::realtimeSinceStartup() < ShortStartupSeconds) {
        AppServices::Mono()->DelayedCall(WaitSeconds, [this] { SendEvent(StartupStateEvent::Success); });
        return;
    }
    SendEvent(StartupStateEvent::Success);
}

void LoadPlayerDataStartupState::OnExit() { AddLoadFunnelStep("LoadPlayerDataStartupState"); }
