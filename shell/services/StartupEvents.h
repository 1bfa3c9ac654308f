// The end of start-up, for the services that begin their work once the game has started. The
// start-up machine (Init) raises it; it sits here, below the services that listen.
#pragma once

#include "platform/core/Event.h"

class Init;

class StartupEvents {
public:
    // Raised once, when start-up ends, before the main popup is shown; the sender is the Init.
    static Platform::Event<Init*>& InitializationCompleted();
};
