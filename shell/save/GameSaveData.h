// Base of the game's saved rows: stamped with the version and UTC time of saving.
#pragma once

#include <string>

#include "platform/core/DateTime.h"
#include "platform/json/JsonObject.h"

struct GameSaveData {
    std::string appVersion;
    Platform::DateTime date{0, Platform::DateTimeKind::Utc};

    virtual ~GameSaveData() = default;

    // For the JSON form of derived rows: "appVersion" and "date" (ISO text, UTC). Reading names
    // the row in errors ("<row>.date: ...") and takes a date without a zone as UTC.
    void WriteBase(Platform::Json::Json& json) const;
    void ReadBase(const Platform::Json::Json& json, const std::string& row);
};
