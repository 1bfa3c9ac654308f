// One timer of an entity, held in the maps of the Game component Timer; shared, changed in place.
#pragma once

#include <memory>

#include "world/game/TimerSkipData.h"

struct TimerData {
    float current = 0.0f;   // seconds counted so far
    float duration = 0.0f;  // the timer runs out when current exceeds it
    bool offline = false;   // stored for the owner; nothing reads it
    std::shared_ptr<TimerSkipData> skipData;
};
