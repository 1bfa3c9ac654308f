// Goals that grow along a chain: the chain index comes from the argument "chain_index" (a boxed
// int32); without it the result is baseValue. Both write the result under "baseValue".
#pragma once

#include "meta/tasks/TaskKindFunctions.h"

// baseValue + increase x chain index.
class TaskChainAddZSF : public TaskFunctionBase {
public:
    TaskParameter<double> baseValue;
    TaskParameter<double> increase;
    Platform::Value Execute(TaskFunctionData& functionData) override;
    ZELT_SCRIPT_ARGUMENTS(TaskChainAddZSF, baseValue, increase)
};

// baseValue x increase raised to the chain index.
class TaskChainMulZSF : public TaskFunctionBase {
public:
    TaskParameter<double> baseValue;
    TaskParameter<double> increase;
    Platform::Value Execute(TaskFunctionData& functionData) override;
    ZELT_SCRIPT_ARGUMENTS(TaskChainMulZSF, baseValue, increase)
};

// modifier raised to (player level - the set's unlockLevel) x baseValue; the set is the
// configuration named by the context's source.
class GetTaskChestAmountZeltScriptFunction : public TaskFunctionBase {
public:
    TaskParameter<double> modifier;
    TaskParameter<double> baseValue;
    Platform::Value Execute(TaskFunctionData& functionData) override;
    ZELT_SCRIPT_ARGUMENTS(GetTaskChestAmountZeltScriptFunction, modifier, baseValue)
};

// Registers the task functions with the script language: "EarnCurrencyTask",
// "SpendCurrencyTask", "LevelUpTask", "ReachLevelTask", "OpenGameTask", "LoginTask",
// "TaskChainAdd", "TaskChainMul" and "GetTaskChestAmount". Start-up does not call it.
void RegisterTaskScriptFunctions();
