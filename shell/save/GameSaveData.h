// Base of the game's saved rows: stamped with the version and UTC time of saving.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/DateTime.h"

struct GameSaveData {
    std::string appVersion;
    Platform::DateTime date{0, Platform::DateTimeKind::Utc};

    virtual ~GameSaveData() = default;

    // For the JSON form of derived rows: "appVersion" and "date" (ISO text, UTC). Reading names
    // the row in errors ("<row>.date: ...") and takes a date without a zone as UTC.
    void WriteBase(nlohmann::ordered_json& json) const;
    void ReadBase(const nlohmann::ordered_json& json, const std::string& row);
};
