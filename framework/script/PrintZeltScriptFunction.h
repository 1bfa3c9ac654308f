#pragma once

#include <string>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/ZeltScriptProperty.h"

// Writes its text to the engine log and returns the text parameter object itself.
class PrintZeltScriptFunction : public Zelt::Framework::Utils::ZeltScript::AbstractZeltScriptFunction {
public:
    Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty<std::string> text;

    Platform::Value Execute(Zelt::Framework::Utils::ZeltScript::FunctionData& functionData) override;

    ZELT_SCRIPT_ARGUMENTS(PrintZeltScriptFunction, text)
};
