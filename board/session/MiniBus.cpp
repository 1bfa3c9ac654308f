/*
 * Keeps the handlers of each event in one process-wide map and calls them directly inside the
 * publishing call.
 */
#include "board/session/MiniBus.h"

#include <algorithm>

std::map<GameEvent, std::vector<MiniBus::Handler>>& MiniBus::gameEvents() {
    static std::map<GameEvent, std::vector<Handler>> events;
    return events;
}

void MiniBus::PublishGameEvent(GameEvent gameEvent, const Arguments& message) {
    auto it = gameEvents().find(gameEvent);
    if (it == gameEvents().end()) return;
    // Iterating a copy lets a handler subscribe or unsubscribe during the call; one removed
    // meanwhile still runs in this round.
    const std::vector<Handler> handlers = it->second;
    for (const Handler& handler : handlers) handler(message);
}

void MiniBus::SubscribeToEvent(GameEvent gameEvent, Handler handler) {
    gameEvents()[gameEvent].push_back(std::move(handler));
}

void MiniBus::UnsubscribeFromEvent(GameEvent gameEvent, const Handler& handler) {
    auto it = gameEvents().find(gameEvent);
    if (it == gameEvents().end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), handler);
    if (found != list.end()) list.erase(found);
}
