// Named countdown timers on Game entities, kept in the entity's Timer component.
#pragma once

#include <memory>
#include <string>

#include "world/game/TimerSkipData.h"

class GameEntity;

struct TimerExtensions {
    // Adds Timer with two new maps when missing (raising its event), else puts the record into
    // the running map in place. A running id is a duplicate-key error; a duration or start that
    // is not finite is refused with an error line (no timer is added).
    static void AddTimer(GameEntity& entity, const std::string& id, float duration, bool offline = false,
                         std::shared_ptr<TimerSkipData> skipData = nullptr, float startingDuration = 0.f);
    static bool HasTimer(const GameEntity& entity, const std::string& id);
    // Takes the id out of the running map without an event; an unknown id is ignored.
    static void RemoveTimer(GameEntity& entity, const std::string& id);
};
