/*
 * Counts its seconds field down in place, so a value of zero or less completes on the first
 * Update.
 */
#include "shell/actions/WaitForSecondsAction.h"

#include "shell/services/GameServices.h"
#include "shell/services/ITimeService.h"

void WaitForSecondsAction::Create() {
    if (!timeService) timeService = GameServices::Time();
}

void WaitForSecondsAction::Update() {
    if (timeService) seconds -= timeService->DeltaTime();
    if (seconds <= 0.0f) CompleteAction();
}
