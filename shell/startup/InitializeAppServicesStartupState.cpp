#include "shell/startup/InitializeAppServicesStartupState.h"

#include <exception>

#include "framework/logging/Dbg.h"
#include "framework/services/persistence/DatabaseService.h"
#include "platform/engine/Behaviour.h"
#include "shell/services/AppServices.h"
#include "shell/startup/AppServicesBuilder.h"

InitializeAppServicesStartupState::InitializeAppServicesStartupState()
    : ServicesStartupState({&AppServices::OnInitialized, &AppServices::OnFailed, &AppServicesBuilder::Initialize,
                            "framework services", "InitializeAppServicesStartupState", nullptr}) {}

void InitializeAppServicesStartupState::OnEnter() {
    Subscribe();
    bool locked = false;
    try {
        locked = AppServices::OpenStore().FileLocked();
    } catch (const std::exception& e) {
        StopBuilding(e);
        return;
    }
    // The settings and the player's rows are read as the services are built: with the file held
    // by another program they would all start from nothing and later be saved over the player's.
    if (!locked) {
        BuildServices();
    } else if (host) {
        wait_ = host->StartCoroutine(WaitForStore());
    } else {
        Stop("Start-up stopped: the save file " + AppServices::OpenStore().FilePath() +
             " is locked by another program. Close it and start the game again.");
    }
}

Platform::Routine InitializeAppServicesStartupState::WaitForStore() {
    const std::string path = AppServices::OpenStore().FilePath();
    // The splash line is short (the bar is narrow); the log has the whole path.
    if (showStatus) showStatus("Waiting for the save file\u2026");
    Zelt::Framework::Utils::Dbg::LogWarning("Start-up waits up to " + std::to_string(static_cast<int>(LockWaitSeconds)) +
                                            " s for the save file " + path + ", which another program holds");
    for (float waited = 0.f; waited < LockWaitSeconds; waited += LockRetrySeconds) {
        co_await Platform::Wait::RealSeconds(LockRetrySeconds);
        if (AppServices::OpenStore().TryReadFile()) {
            if (showStatus) showStatus("");
            // The services may all be ready at once, and leaving this state must not stop the
            // routine that is still running.
            wait_ = {};
            BuildServices();
            co_return;
        }
    }
    if (showStatus) showStatus("");
    wait_ = {};
    // As for an unreadable save: nothing of this run may be written over the player's file.
    Stop("Start-up stopped: the save file " + path + " is locked by another program and was not released within " +
         std::to_string(static_cast<int>(LockWaitSeconds)) + " s. Close it and start the game again.");
}

void InitializeAppServicesStartupState::OnExit() {
    if (host && wait_) host->StopCoroutine(wait_);
    wait_ = {};
    ServicesStartupState::OnExit();
}
