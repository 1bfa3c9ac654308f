// The scene object that hosts the board's games: views are parented under it and read the running
// session from it. Main, which starts and ends the games, is the only kind there is.
#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"

class SessionData;

class SessionHost : public Platform::Behaviour {
public:
    // Null while none lives.
    static SessionHost* Current() { return current; }

    // Null while no game runs.
    std::shared_ptr<SessionData> sessionData;

protected:
    static SessionHost* current;
};
