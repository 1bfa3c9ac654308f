/*
 * Reads both values straight from the platform at each call, with nothing cached.
 */
#include "shell/services/TimeService.h"

#include "platform/engine/Time.h"

Platform::DateTime TimeService::Now() { return Platform::DateTime::UtcNow(); }
float TimeService::DeltaTime() { return Platform::Time::deltaTime(); }
