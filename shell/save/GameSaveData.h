// Base of the game's saved rows: stamped with the version and UTC time of saving.
#pragma once

#include <string>

#include "platform/core/DateTime.h"

struct GameSaveData {
    std::string appVersion;
    Platform::DateTime date{0, Platform::DateTimeKind::Utc};

    virtual ~GameSaveData() = default;
};
