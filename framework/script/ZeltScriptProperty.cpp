/*
 * Holds the type-independent half of a script parameter: it runs the linked nested call or lists
 * its possible results, and the typed template casts what comes back.
 */
#include "framework/script/ZeltScriptProperty.h"

namespace Zelt::Framework::Utils::ZeltScript {

void ZeltScriptPropertyBase::RequirePresent() const {
    if (!present) throw Platform::NullReferenceException("The script parameter has no value (missing or null).");
}

// Nothing is cached, so each read runs the nested call again and a random function may give a
// different value.
Platform::Value ZeltScriptPropertyBase::Evaluate(FunctionData& functionData) const {
    if (!function) throw Platform::NullReferenceException("The nested script call " + functionId + " is not linked.");
    return function->Execute(functionData);
}

std::vector<Platform::Value> ZeltScriptPropertyBase::PossibleResults() const {
    if (!function) throw Platform::NullReferenceException("The nested script call " + functionId + " is not linked.");
    // A function that cannot list its results yields an empty list, not an error.
    auto results = function->GetAllPossibleResults();
    return results ? std::move(*results) : std::vector<Platform::Value>{};
}

std::string ZeltScriptPropertyBase::FunctionText() const { return function ? function->ToString() : std::string(); }

std::string ScriptResultText(const Platform::Value& result) {
    if (result.IsNull()) throw Platform::NullReferenceException("A nested script call returned null for a text parameter.");
    // A returned parameter that is itself a call prints as "[Function] ..." and is not evaluated.
    if (result.Is<std::shared_ptr<ZeltScriptProperty<std::string>>>())
        return result.As<std::shared_ptr<ZeltScriptProperty<std::string>>>()->ToString();
    return result.ToString();
}

}  // namespace Zelt::Framework::Utils::ZeltScript
