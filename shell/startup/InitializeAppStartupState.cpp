/*
 * Logs the application's identity, applies the process-wide frame rate and touch settings, and
 * moves on within the same call.
 */
#include "shell/startup/InitializeAppStartupState.h"

#include "framework/logging/Dbg.h"
#include "framework/settings/CoreSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "shell/startup/LoadFunnelStep.h"

using Zelt::Framework::Utils::Dbg;

void InitializeAppStartupState::OnEnter() {
    Dbg::Log("Game Initialization Started");
    auto* settings = Zelt::Framework::Core::CoreSettings::Instance();
    // Missing settings leave the build number empty instead of stopping start-up.
    Dbg::Log("App Name: " + Platform::Application::productName() + " Bundle ID: " +
             Platform::Application::identifier() + " App Version: " + Platform::Application::version() +
             " BuildNumber: " + (settings ? settings->buildNumber : std::string()));
    Platform::Application::targetFrameRate(60);
    Platform::Input::multiTouchEnabled(false);
    // Sent last, since the machine may leave this state in response.
    SendEvent(StartupStateEvent::Success);
}

void InitializeAppStartupState::OnExit() { AddLoadFunnelStep("InitializeAppStartupState"); }
