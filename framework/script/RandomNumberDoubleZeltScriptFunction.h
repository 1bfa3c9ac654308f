#pragma once

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/ZeltScriptProperty.h"

// A whole number between min and max (drawn in single precision, rounded half to even), boxed as
// a double. Not registered under a script name.
class RandomNumberDoubleZeltScriptFunction : public Zelt::Framework::Utils::ZeltScript::AbstractZeltScriptFunction {
public:
    Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty<double> min;
    Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty<double> max;

    Platform::Value Execute(Zelt::Framework::Utils::ZeltScript::FunctionData& functionData) override;
    std::optional<std::vector<Platform::Value>> GetAllPossibleResults() const override;

    // The rounding step alone, for a given draw.
    static double RoundDraw(float draw);

    ZELT_SCRIPT_ARGUMENTS(RandomNumberDoubleZeltScriptFunction, min, max)
};
