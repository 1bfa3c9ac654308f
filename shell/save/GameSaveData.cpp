/*
 * Writes and reads the stamp shared by saved rows, passing the date through AsUtc both ways so
 * that stored and loaded times compare directly.
 */
#include "shell/save/GameSaveData.h"

#include "world/contexts/WorldJson.h"

namespace {

// Only a Local time is shifted: 14:00 at UTC+2 becomes 12:00. Other kinds keep their clock reading
// and are merely labelled UTC.
Platform::DateTime AsUtc(const Platform::DateTime& date) {
    if (date.Kind() == Platform::DateTimeKind::Local) return date.ToUniversalTime();
    return Platform::DateTime::SpecifyKind(date, Platform::DateTimeKind::Utc);
}

}  // namespace

void GameSaveData::WriteBase(Platform::Json::Json& json) const {
    json["appVersion"] = appVersion;
    json["date"] = WorldJson::Write(AsUtc(date));
}

void GameSaveData::ReadBase(const Platform::Json::Json& json, const std::string& row) {
    WorldJson::RequireObject(json, row);
    WorldJson::ReadMember(json, "appVersion", appVersion, row);
    WorldJson::ReadMember(json, "date", date, row);
    date = AsUtc(date);
}
