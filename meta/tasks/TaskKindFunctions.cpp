/*
 * Turns a script call into a Quest entity that carries a start value, a goal and one kind. Each
 * function passes its goal parameter to Begin, which evaluates and reports it. In a sandbox Begin
 * gives null and the function returns an empty value, with no entity created. In a real run the
 * function adds its kind and returns a boxed handle, and the caller adds the configuration id and
 * the set and chain links.
 */
#include "meta/tasks/TaskKindFunctions.h"

#include "framework/script/FunctionData.h"
#include "platform/core/DateTime.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/EntityValue.h"

namespace {

// Writes the goal under `key`; in a sandbox that is all. Otherwise a new task entity at
// (`start`, goal) for the caller to give its kind.
QuestEntity* Begin(TaskFunctionData& data, const TaskParameter<double>& goalParameter, const char* key, double start,
                   double& goal) {
    // Read before the goal is evaluated, so nothing that evaluation does to the context can change
    // which way this call goes.
    const bool sandbox = data.isSandbox;
    goal = goalParameter.GetValue(data);
    // Set before the sandbox exit, because this entry is what a description's "{amount}" or
    // "{level}" is filled from.
    data.returnData.Set(key, Platform::Value(goal));
    if (sandbox) return nullptr;
    QuestEntity* entity = Contexts::sharedInstance().quest->CreateEntity();
    entity->AddTask(start, goal);
    return entity;
}

}  // namespace

Platform::Value EarnCurrencyTaskZSF::Execute(TaskFunctionData& functionData) {
    double goal = 0;
    QuestEntity* entity = Begin(functionData, amount, "amount", 0, goal);
    if (!entity) return {};
    // Evaluated only in a real run; a sandbox has already returned above.
    entity->AddEarnCurrencyTask(currency.GetValue(functionData));
    return BoxEntity(entity);
}

Platform::Value SpendCurrencyTaskZSF::Execute(TaskFunctionData& functionData) {
    double goal = 0;
    QuestEntity* entity = Begin(functionData, amount, "amount", 0, goal);
    if (!entity) return {};
    entity->AddSpendCurrencyTask(currency.GetValue(functionData));
    return BoxEntity(entity);
}

Platform::Value LevelUpTaskZSF::Execute(TaskFunctionData& functionData) {
    double goal = 0;
    QuestEntity* entity = Begin(functionData, amount, "amount", 0, goal);
    if (!entity) return {};
    entity->isLevelUpTask(true);
    return BoxEntity(entity);
}

Platform::Value ReachLevelTaskZSF::Execute(TaskFunctionData& functionData) {
    double goal = 0;
    // The goal goes under "level", so a description of this kind has to use that key instead of
    // "amount".
    QuestEntity* entity = Begin(functionData, level, "level", 0, goal);
    if (!entity) return {};
    entity->isReachLevelTask(true);
    return BoxEntity(entity);
}

Platform::Value OpenGameTaskZSF::Execute(TaskFunctionData& functionData) {
    double goal = 0;
    QuestEntity* entity = Begin(functionData, amount, "amount", 0, goal);
    if (!entity) return {};
    entity->isOpenGameTask(true);
    return BoxEntity(entity);
}

Platform::Value LoginTaskZSF::Execute(TaskFunctionData& functionData) {
    double goal = 0;
    // With a goal of 7 the task begins at 1 of 7 and needs six more.
    QuestEntity* entity = Begin(functionData, amount, "amount", 1, goal);
    if (!entity) return {};
    entity->AddLoginTask(Platform::DateTime::UtcNow());
    return BoxEntity(entity);
}
