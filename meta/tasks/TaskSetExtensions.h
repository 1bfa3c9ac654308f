// Live task sets: creating a set and its tasks, the set's next reset, points, chests and the
// chest seed that a preview and its claim share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

class ConfigEntity;
class MetaContext;
class MetaEntity;
class QuestEntity;

struct TaskSetExtensions {
    // A Meta entity keyed by the set id, its expiry, its progression when the set has chests,
    // and its tasks' first links in the configuration's order. Null (with an error line) for
    // an id without a TasksConfig.
    static MetaEntity* CreateTaskSet(MetaContext& metaContext, const std::string& id);
    // Runs the task's function with "chain_index"; null when the id has no TaskConfig (error
    // line) or the function gives no Quest entity.
    static QuestEntity* CreateTask(const std::string& taskId, const std::string& taskSetId, int chainIndex);
    // The next occurrence of the set's expireCron strictly after UTC now; none for an empty
    // text or a schedule without one. A malformed text throws FormatException (the parse step
    // refuses it at load, so only a configuration that skipped it gets here).
    static std::optional<Platform::DateTime> GetTaskSetResetTime(ConfigEntity* taskSetCfg);
    static void AddTaskSetPoint(MetaContext& metaContext, const std::string& id, int point);
    // A reached chest that is not claimed yet; false without a progression.
    static bool HasUnclaimedTaskSetChest(MetaEntity* taskSetEntity);

    // The seed of chest `index` of a set expiring at `expireTime`: the 32-bit FNV-1a hash of
    // "<file time>_<index>", the same in every build.
    static std::int32_t ChestSeed(const Platform::DateTime& expireTime, int index);
    static std::uint32_t Fnv1a32(std::string_view text);
};
