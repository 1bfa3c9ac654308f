// A small in-process event bus of the board game.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Value.h"

enum class GameEvent { SESSION_STATE_CHANGED = 0 };

struct MiniBus {
    using Arguments = std::map<std::string, Platform::Value>;
    using Handler = Platform::Delegate<void(const Arguments&)>;

    // Handlers of a copy of the event's list, in subscription order.
    static void PublishGameEvent(GameEvent gameEvent, const Arguments& message);
    static void SubscribeToEvent(GameEvent gameEvent, Handler handler);
    // Removes one handler equal to `handler`.
    static void UnsubscribeFromEvent(GameEvent gameEvent, const Handler& handler);
    static std::map<GameEvent, std::vector<Handler>>& gameEvents();
};
