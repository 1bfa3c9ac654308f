// One typed script parameter: a constant, or a nested call evaluated on demand. Results of nested
// calls must have exactly the parameter's type; there is no numeric conversion.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Value.h"

namespace Zelt::Framework::Utils::ZeltScript {

class ZeltScriptPropertyConverter;
class ZeltScript;

// The type-independent part that the parser links and the converter fills.
class ZeltScriptPropertyBase {
public:
    bool IsFunction() const { return isFunction; }
    const FunctionPtr& GetFunction() const { return function; }
    // False for a field that no argument filled, or one given as JSON null: reading it throws
    // NullReferenceException, as a missing parameter object would.
    bool IsPresent() const { return present; }

protected:
    ZeltScriptPropertyBase() = default;
    ~ZeltScriptPropertyBase() = default;
    friend class ZeltScriptPropertyConverter;
    friend class ZeltScript;

    FunctionPtr function;
    bool isFunction = false;
    std::string functionId;
    bool present = false;

    void RequirePresent() const;
    // The linked function's result; throws NullReferenceException when none was linked.
    Platform::Value Evaluate(FunctionData& functionData) const;
    std::vector<Platform::Value> PossibleResults() const;
    std::string FunctionText() const;
};

// Text form of a nested result for a text parameter: what ToString gives in the object model
// (a returned text parameter prints as its own ToString). Null throws NullReferenceException.
std::string ScriptResultText(const Platform::Value& result);

template <typename T>
class ZeltScriptProperty : public ZeltScriptPropertyBase {
public:
    ZeltScriptProperty() = default;
    ZeltScriptProperty(T v) : value(std::move(v)) { present = true; }  // NOLINT: implicit from T

    T GetValue(FunctionData& functionData) const {
        RequirePresent();
        if (!isFunction) return value;
        return Cast(Evaluate(functionData), true);
    }

    std::vector<T> GetAllPossibleValues() const {
        RequirePresent();
        if (!isFunction) return {value};
        std::vector<T> out;
        for (const auto& v : PossibleResults()) out.push_back(Cast(v, false));
        return out;
    }

    std::string ToString() const {
        if (isFunction) return "[Function] " + FunctionText();
        if constexpr (std::is_same_v<T, std::string>) return value;
        else return Platform::Value(value).ToString();
    }

private:
    friend class ZeltScriptPropertyConverter;
    T value{};

    static T Cast(const Platform::Value& v, bool textForm) {
        if constexpr (std::is_same_v<T, std::string>) {
            // Possible results must already be texts; an evaluated result is turned into text.
            if (!textForm) return v.As<std::string>();
            return ScriptResultText(v);
        } else {
            return v.As<T>();
        }
    }
};

}  // namespace Zelt::Framework::Utils::ZeltScript
