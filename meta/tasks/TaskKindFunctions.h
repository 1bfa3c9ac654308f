// The six task functions: run for real each creates a task's Quest entity with its progress and
// kind; run in a sandbox each only reports its goal ("amount", or "level" for reach-level).
#pragma once

#include <string>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/ZeltScriptProperty.h"

using TaskFunctionBase = Zelt::Framework::Utils::ZeltScript::AbstractZeltScriptFunction;
template <typename T>
using TaskParameter = Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty<T>;
using TaskFunctionData = Zelt::Framework::Utils::ZeltScript::FunctionData;

class EarnCurrencyTaskZSF : public TaskFunctionBase {
public:
    TaskParameter<std::string> currency;
    TaskParameter<double> amount;
    Platform::Value Execute(TaskFunctionData& functionData) override;
    ZELT_SCRIPT_ARGUMENTS(EarnCurrencyTaskZSF, currency, amount)
};

class SpendCurrencyTaskZSF : public TaskFunctionBase {
public:
    TaskParameter<std::string> currency;
    TaskParameter<double> amount;
    Platform::Value Execute(TaskFunctionData& functionData) override;
    ZELT_SCRIPT_ARGUMENTS(SpendCurrencyTaskZSF, currency, amount)
};

class LevelUpTaskZSF : public TaskFunctionBase {
public:
    TaskParameter<double> amount;
    Platform::Value Execute(TaskFunctionData& functionData) override;
    ZELT_SCRIPT_ARGUMENTS(LevelUpTaskZSF, amount)
};

class ReachLevelTaskZSF : public TaskFunctionBase {
public:
    TaskParameter<double> level;
    Platform::Value Execute(TaskFunctionData& functionData) override;
    ZELT_SCRIPT_ARGUMENTS(ReachLevelTaskZSF, level)
};

class OpenGameTaskZSF : public TaskFunctionBase {
public:
    TaskParameter<double> amount;
    Platform::Value Execute(TaskFunctionData& functionData) override;
    ZELT_SCRIPT_ARGUMENTS(OpenGameTaskZSF, amount)
};

// The day the task is created counts: it starts at 1.
class LoginTaskZSF : public TaskFunctionBase {
public:
    TaskParameter<double> amount;
    Platform::Value Execute(TaskFunctionData& functionData) override;
    ZELT_SCRIPT_ARGUMENTS(LoginTaskZSF, amount)
};
