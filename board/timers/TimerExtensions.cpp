/*
 * Builds timer records and keeps them by id in the running map of the entity's Timer component.
 * The component arrives with the first timer, and later calls edit that map in place. Removing the
 * last timer leaves the component behind with an empty map, so its presence alone does not mean
 * that a timer is running; HasTimer tells.
 */
#include "board/timers/TimerExtensions.h"

#include <cmath>
#include <utility>

#include "framework/logging/Dbg.h"
#include "platform/core/Value.h"
#include "world/game/GameEntity.h"

namespace {
using TimerMap = Platform::OrderedMap<std::string, std::shared_ptr<TimerData>>;
}

void TimerExtensions::AddTimer(GameEntity& entity, const std::string& id, float duration, bool offline,
                               std::shared_ptr<TimerSkipData> skipData, float startingDuration) {
    // A NaN or infinite timer would never run out, or tick every frame.
    if (!std::isfinite(duration) || !std::isfinite(startingDuration)) {
        Zelt::Framework::Utils::Dbg::LogError("Timer \"" + id + "\" of " + entity.ToString() +
                                              " is not added: its duration " + Platform::FormatDouble(duration) +
                                              " or start " + Platform::FormatDouble(startingDuration) +
                                              " is not a finite number");
        return;
    }
    auto record = std::make_shared<TimerData>();
    // Time counts upwards from the start to the duration: a start of 4 with a duration of 10
    // leaves 6 to run.
    record->current = startingDuration;
    record->duration = duration;
    record->offline = offline;
    record->skipData = std::move(skipData);
    // Both maps are created together, so a record that runs out has an expired map to move to.
    if (!entity.hasTimer()) entity.AddTimer(std::make_shared<TimerMap>(), std::make_shared<TimerMap>());
    entity.timer()->activeTimers->Add(id, std::move(record));
}

bool TimerExtensions::HasTimer(const GameEntity& entity, const std::string& id) {
    // The order matters: the component is tested before its map, and the map before the id is
    // looked up in it.
    return entity.hasTimer() && entity.timer()->activeTimers && entity.timer()->activeTimers->ContainsKey(id);
}

void TimerExtensions::RemoveTimer(GameEntity& entity, const std::string& id) {
    if (entity.hasTimer() && entity.timer()->activeTimers) entity.timer()->activeTimers->Remove(id);
}
