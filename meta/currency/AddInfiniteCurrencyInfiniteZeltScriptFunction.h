// "AddInfiniteCurrency": grants seconds of unlimited use unless sandboxed and records them in
// "infinite_currencies".
#pragma once

#include <string>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/ZeltScriptProperty.h"

class AddInfiniteCurrencyInfiniteZeltScriptFunction
    : public Zelt::Framework::Utils::ZeltScript::AbstractZeltScriptFunction {
public:
    Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty<std::string> currency;
    Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty<float> time;

    // Returns the pair (currency id, time).
    Platform::Value Execute(Zelt::Framework::Utils::ZeltScript::FunctionData& functionData) override;

    ZELT_SCRIPT_ARGUMENTS(AddInfiniteCurrencyInfiniteZeltScriptFunction, currency, time)
};
