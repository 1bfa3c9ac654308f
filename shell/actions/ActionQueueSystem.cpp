/*
 * Passes the frame tick on to the queue service, or does nothing when the service is null.
 */
#include "shell/actions/ActionQueueSystem.h"

#include "shell/actions/ActionQueueService.h"

void ActionQueueSystem::Execute() {
    if (service) service->Update();
}
