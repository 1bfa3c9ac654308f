/*
 * Computes numbers for task scripts: goals that grow with a chain's index, and a chest amount that
 * grows with the player's level. The two chain functions read their index from the context's
 * arguments and also leave the result in its return data, where a description can pick it up. The
 * chest function instead depends on the context's source and the shared Meta context, and throws
 * when either gives it nothing to work with. The registration at the end ties script names to
 * classes.
 */
#include "meta/tasks/TaskChainFunctions.h"

#include <cmath>
#include <optional>

#include "framework/script/FunctionData.h"
#include "framework/script/ZeltScript.h"
#include "platform/core/Exceptions.h"
#include "shell/config/ConfigManager.h"
#include "world/contexts/Contexts.h"

using Zelt::Framework::Utils::ZeltScript::ZeltScript;

namespace {

std::optional<double> ChainIndex(const TaskFunctionData& data) {
    // A missing argument is a valid case and differs from index 0 only in that the callers skip
    // the growth step. A present one must hold an int32, as both task creation and the description
    // code store it.
    const Platform::Value* index = data.args.Find("chain_index");
    if (!index) return std::nullopt;
    return static_cast<double>(index->As<std::int32_t>());
}

Platform::Value Report(TaskFunctionData& data, double value) {
    data.returnData.Set("baseValue", Platform::Value(value));
    return Platform::Value(value);
}

}  // namespace

Platform::Value TaskChainAddZSF::Execute(TaskFunctionData& functionData) {
    const double base = baseValue.GetValue(functionData);
    const double step = increase.GetValue(functionData);
    const auto index = ChainIndex(functionData);
    // With base 10 and increase 5, index 0 gives 10 and index 3 gives 10 + 5 x 3 = 25.
    return Report(functionData, index ? base + step * *index : base);
}

Platform::Value TaskChainMulZSF::Execute(TaskFunctionData& functionData) {
    const double base = baseValue.GetValue(functionData);
    const double factor = increase.GetValue(functionData);
    const auto index = ChainIndex(functionData);
    // With base 10 and increase 2, index 3 gives 10 x 8 = 80; index 0 gives the base, as any
    // factor to the power 0 is 1.
    return Report(functionData, index ? base * std::pow(factor, *index) : base);
}

Platform::Value GetTaskChestAmountZeltScriptFunction::Execute(TaskFunctionData& functionData) {
    // The source must be a task set's id here, not a task's; completing a task of a set and
    // claiming a chest both fill it that way.
    ConfigEntity* set = ConfigManager::GetConfig(functionData.source);
    if (!set || !set->hasTasksConfig())
        throw Platform::KeyNotFoundException("GetTaskChestAmount: no task set \"" + functionData.source + "\"");
    MetaContext& meta = *Contexts::sharedInstance().meta;
    if (!meta.hasPlayerLevel()) throw Platform::NullReferenceException("GetTaskChestAmount: there is no player level");
    const double m = modifier.GetValue(functionData);
    const double base = baseValue.GetValue(functionData);
    // With modifier 1.5, base 100, player level 7 and unlock level 5, the exponent is 2 and the
    // result 225. At the unlock level it is the base itself; below it the exponent is negative.
    const int exponent = meta.playerLevel()->currentLevel - set->tasksConfig()->unlockLevel;
    return Platform::Value(std::pow(m, exponent) * base);
}

void RegisterTaskScriptFunctions() {
    // These strings are the names scripts call, so renaming one breaks the configuration texts
    // that use it.
    ZeltScript::AddFunction<EarnCurrencyTaskZSF>("EarnCurrencyTask");
    ZeltScript::AddFunction<SpendCurrencyTaskZSF>("SpendCurrencyTask");
    ZeltScript::AddFunction<LevelUpTaskZSF>("LevelUpTask");
    ZeltScript::AddFunction<ReachLevelTaskZSF>("ReachLevelTask");
    ZeltScript::AddFunction<OpenGameTaskZSF>("OpenGameTask");
    ZeltScript::AddFunction<LoginTaskZSF>("LoginTask");
    ZeltScript::AddFunction<TaskChainAddZSF>("TaskChainAdd");
    ZeltScript::AddFunction<TaskChainMulZSF>("TaskChainMul");
    ZeltScript::AddFunction<GetTaskChestAmountZeltScriptFunction>("GetTaskChestAmount");
}
