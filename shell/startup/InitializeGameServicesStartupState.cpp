/*
 * Supplies the shared services state with the game registry's events, builder and texts.
 */
#include "shell/startup/InitializeGameServicesStartupState.h"

#include "shell/services/GameServices.h"
#include "shell/startup/GameServicesBuilder.h"

InitializeGameServicesStartupState::InitializeGameServicesStartupState()
    : ServicesStartupState({&GameServices::OnInitialized, &GameServices::OnFailed, &GameServicesBuilder::Initialize,
                            "game services", "InitializeGameServicesStartupState", "Initialized Game services"}) {}

void InitializeGameServicesStartupState::OnEnter() {
    // Subscribing comes first because the services may all be ready during the build, and that
    // event would otherwise be missed.
    Subscribe();
    BuildServices();
}
