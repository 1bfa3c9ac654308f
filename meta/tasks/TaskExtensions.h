// Queries of tasks for the screens: whether a set has something to collect, and a task's
// description with its braced keys filled.
#pragma once

#include <string>

class MetaEntity;
class QuestEntity;

struct TaskExtensions {
    // A task of the set that is not completed and has reached its goal, else an unclaimed
    // reached chest; false for an entity without UniqueId.
    static bool HasReadyTask(MetaEntity* taskSetEntity);
    // The configuration's description, each "{key}" replaced by what a sandbox run of the task
    // function reports under key (doubles in compact form); unknown keys stay as written.
    static std::string GetTaskDescription(QuestEntity* taskEntity);
};
