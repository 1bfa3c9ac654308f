#pragma once

#include <string>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/ScriptFields.h"
#include "platform/core/OrderedMap.h"

// Picks one key of `elements` with probability proportional to its weight, walking the keys in
// the order they stood in the script text. An empty map gives null.
class WeightedRandomZeltScriptFunction : public Zelt::Framework::Utils::ZeltScript::AbstractZeltScriptFunction {
public:
    Platform::OrderedMap<std::string, float> elements;

    Platform::Value Execute(Zelt::Framework::Utils::ZeltScript::FunctionData& functionData) override;
    std::optional<std::vector<Platform::Value>> GetAllPossibleResults() const override;

    ZELT_SCRIPT_ARGUMENTS(WeightedRandomZeltScriptFunction, elements)
};
