/*
 * Builds task sets and their tasks from configuration, and answers questions about their progress.
 * CreateTaskSet makes the Meta entity and then calls CreateTask for each listed task; the two
 * sides are linked only by the set id. Points and claimed chests live in the set's progression,
 * which exists only for sets configured with chests. Expiry comes from the set's schedule, and the
 * chest seed is derived from that expiry.
 */
#include "meta/tasks/TaskSetExtensions.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "platform/cron/CronExpression.h"
#include "platform/engine/Log.h"
#include "shell/config/ConfigManager.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/contexts/EntityValue.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;

// Does not look for an existing entity with this id, so the caller must make sure there is none,
// as the unlock and refresh systems do.
MetaEntity* TaskSetExtensions::CreateTaskSet(MetaContext& metaContext, const std::string& id) {
    ConfigEntity* config = ConfigManager::GetConfig(id);
    if (!config || !config->hasTasksConfig()) {
        if (config) Platform::Log::Error("Task set " + id + " has no TasksConfig");
        return nullptr;
    }
    const TasksConfigComponent& set = *config->tasksConfig();
    MetaEntity* entity = metaContext.CreateEntity();
    entity->AddUniqueId(id);
    entity->AddTaskSet(GetTaskSetResetTime(config));
    // Starts with no points and an empty list of claimed chest indices.
    if (set.rewards) entity->AddTaskProgression(0, std::make_shared<std::vector<std::int32_t>>());
    if (set.tasks) {
        // A task that cannot be created is skipped and the others still follow. Chain index 0 is
        // the first link.
        for (const std::string& taskId : *set.tasks) CreateTask(taskId, id, 0);
    }
    return entity;
}

QuestEntity* TaskSetExtensions::CreateTask(const std::string& taskId, const std::string& taskSetId, int chainIndex) {
    ConfigEntity* config = ConfigManager::GetConfig(taskId);
    if (!config) return nullptr;  // the look-up wrote the error line
    if (!config->hasTaskConfig()) {
        Platform::Log::Error("Task " + taskId + " has no TaskConfig");
        return nullptr;
    }
    const TaskConfigComponent& task = *config->taskConfig();
    if (!task.taskFunction) return nullptr;
    FunctionData data;
    data.source = taskId;
    // Passed to tasks outside a chain as well; at index 0 the chain functions give their base
    // value.
    data.args.Set("chain_index", Platform::Value(static_cast<std::int32_t>(chainIndex)));
    // The boxed value is a temporary, but its handle does not own the entity, so the pointer stays
    // valid after the value is gone.
    QuestEntity* entity = UnboxEntity<QuestEntity>(task.taskFunction->Execute(data));
    if (!entity) return nullptr;
    entity->AddConfigId(taskId);
    if (task.isChain) entity->AddChainedTask(chainIndex);
    if (!taskSetId.empty()) entity->AddTaskSetTask(taskSetId);
    return entity;
}

std::optional<Platform::DateTime> TaskSetExtensions::GetTaskSetResetTime(ConfigEntity* taskSetCfg) {
    // No value means the set does not expire: the timer passes over it.
    if (!taskSetCfg || !taskSetCfg->hasTasksConfig()) return std::nullopt;
    const std::string& cron = taskSetCfg->tasksConfig()->expireCron;
    if (cron.empty()) return std::nullopt;
    return Platform::Cron::CronExpression::Parse(cron).GetNextOccurrence(Platform::DateTime::UtcNow());
}

void TaskSetExtensions::AddTaskSetPoint(MetaContext& metaContext, const std::string& id, int point) {
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(metaContext, id);
    // Points for a set that is not live, or that has no chests, are dropped silently.
    if (!entity || !entity->hasTaskProgression()) return;
    const auto* progression = entity->taskProgression();
    entity->ReplaceTaskProgression(progression->currentPoint + point, progression->claimedRewards);
}

bool TaskSetExtensions::HasUnclaimedTaskSetChest(MetaEntity* taskSetEntity) {
    if (!taskSetEntity || !taskSetEntity->hasTaskProgression() || !taskSetEntity->hasUniqueId()) return false;
    ConfigEntity* config = ConfigManager::GetConfig(taskSetEntity->uniqueId()->id);
    if (!config || !config->hasTasksConfig() || !config->tasksConfig()->rewards) return false;
    const auto* progression = taskSetEntity->taskProgression();
    const auto& claimed = progression->claimedRewards;
    const auto& rewards = *config->tasksConfig()->rewards;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // Chests are identified by their position in the configuration, so reordering them would
        // change which ones count as claimed. With chests at 10 and 20 points and index 0 claimed,
        // 15 points give false and 20 give true.
        const bool isClaimed =
            claimed && std::find(claimed->begin(), claimed->end(), static_cast<int>(i)) != claimed->end();
        if (!isClaimed && progression->currentPoint >= rewards[i].requiredPoint) return true;
    }
    return false;
}

std::uint32_t TaskSetExtensions::Fnv1a32(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    // Taking bytes as unsigned keeps values above 127 from being sign-extended into the hash. The
    // multiplication wraps modulo 2^32, which unsigned arithmetic defines.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::int32_t TaskSetExtensions::ChestSeed(const Platform::DateTime& expireTime, int index) {
    // The separator keeps the two numbers apart: without it, time 1 with index 12 and time 11 with
    // index 2 would both read "112". Moving the expiry changes the seed as well.
    const std::string text = std::to_string(expireTime.ToFileTimeUtc()) + "_" + std::to_string(index);
    return static_cast<std::int32_t>(Fnv1a32(text));
}
