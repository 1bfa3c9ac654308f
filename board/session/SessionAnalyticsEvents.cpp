// The analytics events of a board game, sent beside the board's record: the analytics service
// sits below the board and holds the record only by name.
#include "board/session/SessionData.h"
#include "shell/analytics/AnalyticsHandlerService.h"
#include "shell/constants/Constants.h"

void AnalyticsHandlerService::SendStartEvent(const SessionData& data, const std::string& type) {
    EventData parameters;
    parameters.Add("g_index", data.sessionGameIndex);
    parameters.Add("type", type);
    TrackEvent(Constants::Analytics::GAME_START, parameters);
}

void AnalyticsHandlerService::SendEndEvent(const SessionData& data) {
    EventData parameters;
    parameters.Add("g_index", data.sessionGameIndex);
    parameters.Add("score", data.lastScore);
    parameters.Add("is_highscore", data.isHighScoreAchieved);
    parameters.Add("duration", data.duration);
    parameters.Add("moves", data.moves);
    parameters.Add("type", "end");
    TrackEvent(Constants::Analytics::GAME_END, parameters);
}
