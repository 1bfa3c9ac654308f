#pragma once

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/ZeltScriptProperty.h"

// A float between min and max, both ends included, from the engine's global generator; with a
// seed the global sequence is left as it was.
class RandomNumberZeltScriptFunction : public Zelt::Framework::Utils::ZeltScript::AbstractZeltScriptFunction {
public:
    Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty<float> min;
    Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty<float> max;

    Platform::Value Execute(Zelt::Framework::Utils::ZeltScript::FunctionData& functionData) override;
    std::optional<std::vector<Platform::Value>> GetAllPossibleResults() const override;

    ZELT_SCRIPT_ARGUMENTS(RandomNumberZeltScriptFunction, min, max)
};
