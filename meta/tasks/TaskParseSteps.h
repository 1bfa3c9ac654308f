// The parse steps of the task configuration: scripts parsed once when the configuration is read,
// and a task set's schedule checked there, so a bad one is refused at load.
#pragma once

#include "world/config/ConfigComponents.h"

struct TaskParseSteps {
    // taskFunction from script (its one call), rewardFunctions from rewardScript.
    static void ParseTask(TaskConfigComponent& config);
    // Each chest's rewards from its rewardScript; a malformed expireCron throws FormatException.
    static void ParseTaskSet(TasksConfigComponent& config);
};
