// The tutorial's progress and its row "tutorial": {"appVersion", "date", "data": {
// "completedFlows": [...], "completedSteps": [...], "checkpoint": {"flowId", "stepId"}}}.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonObject.h"
#include "shell/save/GameSaveData.h"

struct Checkpoint {
    std::optional<std::string> flowId;
    std::optional<std::string> stepId;
};

struct TutorialData {
    std::vector<std::string> completedFlows;
    std::vector<std::string> completedSteps;
    Checkpoint checkpoint;
};

struct TutorialSaveData : GameSaveData {
    TutorialData data;
};

// Reading checks each member's type and names it ("tutorial.data.completedFlows[1]: ...").
void to_json(Platform::Json::Json& json, const TutorialSaveData& row);
void from_json(const Platform::Json::Json& json, TutorialSaveData& row);
