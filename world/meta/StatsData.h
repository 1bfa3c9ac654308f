// The player's statistics record held by the Meta component Stats; users change it in place.
#pragma once

#include <cstdint>
#include <string>

struct StatsData {
    std::int32_t gameIndex = 1;  // the index the next game will take
    std::int32_t lastScore = 0;
    std::string tutorialState;  // the armed lesson step; never saved
    std::int32_t numberOfWatchedIntersitialAds = 0;
    bool isRateTriggered = false;
    bool isStep1Completed = false;
    bool isStep2Completed = false;
    bool isStep3Completed = false;
};
