// Small script functions for the language tests, registered under "Test..." names.
#pragma once

#include <string>
#include <vector>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/ZeltScriptProperty.h"

namespace ScriptTest {

using Zelt::Framework::Utils::ZeltScript::AbstractZeltScriptFunction;
using Zelt::Framework::Utils::ZeltScript::FunctionData;
using Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty;

// Returns its parameter, boxed with the parameter's own type.
template <typename T>
class Echo : public AbstractZeltScriptFunction {
public:
    ZeltScriptProperty<T> value;
    Platform::Value Execute(FunctionData& data) override { return Platform::Value(value.GetValue(data)); }
    ZELT_SCRIPT_ARGUMENTS(Echo, value)
};

// Records parse order and what OnParsed saw; adds `amount` into a shared result bucket.
class Record : public AbstractZeltScriptFunction {
public:
    ZeltScriptProperty<std::string> name;
    ZeltScriptProperty<int> amount;
    ZeltScriptProperty<std::string> child;

    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    bool childWasLinkedInOnParsed = true;

    Platform::Value Execute(FunctionData& data) override;

    ZELT_SCRIPT_ARGUMENTS(Record, name, amount, child)

protected:
    void OnParsed() override;
};

void RegisterTestFunctions();

}  // namespace ScriptTest
