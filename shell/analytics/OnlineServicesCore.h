// Stand-in for the engine's online-services core: an awaitable start and a state query. On the
// desktop there is nothing to reach, so a start completes at once.
#pragma once

#include "platform/core/Task.h"

enum class ServicesInitializationState { Uninitialized = 0, Initializing = 1, Initialized = 2 };

struct OnlineServicesCore {
    static ServicesInitializationState State();
    static Platform::Task<bool> InitializeAsync();
    // Back to Uninitialized; for tests.
    static void Reset();
};
