// "AddCurrency": grants a currency unless sandboxed and records the grant in "currencies".
#pragma once

#include <string>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/ZeltScriptProperty.h"

class AddCurrencyZeltScriptFunction : public Zelt::Framework::Utils::ZeltScript::AbstractZeltScriptFunction {
public:
    Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty<std::string> currency;
    Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty<int> amount;

    // Returns the pair (currency id, amount).
    Platform::Value Execute(Zelt::Framework::Utils::ZeltScript::FunctionData& functionData) override;

    ZELT_SCRIPT_ARGUMENTS(AddCurrencyZeltScriptFunction, currency, amount)
};
