/*
 * Defines the shared pointer to the current host, initially null.
 */
#include "board/session/SessionHost.h"

SessionHost* SessionHost::current = nullptr;
