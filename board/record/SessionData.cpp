/*
 * Converts a session record to and from its saved JSON object and announces state changes. Reading
 * goes through one helper that leaves a field alone when its name is absent and puts the field's
 * name in front of a format error. The state number is range-checked before it becomes an enum
 * value, and it is assigned directly, so loading a game does not run the state hook.
 */
#include "board/record/SessionData.h"

#include "framework/logging/Dbg.h"
#include "framework/logging/LogColor.h"
#include "platform/json/Json.h"

using Zelt::Framework::Utils::Dbg;

void (*SessionData::onStateChanged)(SessionData& data, SessionState state) = nullptr;
std::int32_t (*SessionData::blockLevel)(const BlockView& view) = nullptr;

void SessionData::SetState(SessionState value) {
    if (value == state) return;
    // Stored before the hook runs, so a handler reading the record already sees the new state.
    state = value;
    if (onStateChanged) onStateChanged(*this, value);
    Dbg::Log("Session state changed => " + ToString(value), Zelt::Framework::Utils::LogColor::ORANGE);
}

void to_json(Platform::Json::Json& json, const SessionData& data) {
    json = Platform::Json::Json::object();
    json["simplifiedGridBlocks"] = data.simplifiedGridBlocks;
    json["state"] = static_cast<std::int32_t>(data.state);
    json["sessionGameIndex"] = data.sessionGameIndex;
    json["isHighScoreAchieved"] = data.isHighScoreAchieved;
    json["duration"] = Platform::Json::ToJson(data.duration);
    json["moves"] = data.moves;
    json["lastScore"] = data.lastScore;
    json["hasActiveGame"] = data.hasActiveGame;
    json["hasMerge"] = data.hasMerge;
}

namespace {

template <typename T>
void ReadField(const Platform::Json::Json& json, const char* name, T& target) {
    auto it = json.find(name);
    if (it == json.end()) return;  // a missing field keeps its default
    try {
        Platform::Json::Read(*it, target);
    } catch (const Platform::FormatException& e) {
        // A wrong type in "moves" is reported as "session_data.moves: " plus the reader's message.
        throw Platform::FormatException(std::string("session_data.") + name + ": " + e.what());
    }
}

}  // namespace

void from_json(const Platform::Json::Json& json, SessionData& data) {
    // The reader's excerpt, not the whole text: a saved game can be any size.
    Platform::Json::detail::RequireObject(json, "session_data");
    ReadField(json, "simplifiedGridBlocks", data.simplifiedGridBlocks);
    // Starts from the record's present state, so a row without "state" passes the range check and
    // changes nothing.
    std::int32_t state = static_cast<std::int32_t>(data.state);
    ReadField(json, "state", state);
    // 0 to 8 pass; -1 or 9 throws, with simplifiedGridBlocks already overwritten in data.
    if (state < 0 || state > static_cast<std::int32_t>(SessionState::END)) {
        throw Platform::FormatException("session_data.state: no session state has the number " + std::to_string(state));
    }
    data.state = static_cast<SessionState>(state);
    ReadField(json, "sessionGameIndex", data.sessionGameIndex);
    ReadField(json, "isHighScoreAchieved", data.isHighScoreAchieved);
    ReadField(json, "duration", data.duration);
    ReadField(json, "moves", data.moves);
    ReadField(json, "lastScore", data.lastScore);
    ReadField(json, "hasActiveGame", data.hasActiveGame);
    ReadField(json, "hasMerge", data.hasMerge);
}
