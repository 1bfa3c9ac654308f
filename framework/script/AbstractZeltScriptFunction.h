// Base of every script function. A function declares its arguments as public fields, named as in
// script text, and lists them in DescribeFields; the parser fills them from the argument object.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace Zelt::Framework::Utils::ZeltScript {

class FunctionData;
class ScriptFields;
class AbstractZeltScriptFunction;

using FunctionPtr = std::shared_ptr<AbstractZeltScriptFunction>;
// What ParseFunctions returns and configuration components keep.
using FunctionList = std::vector<FunctionPtr>;

class AbstractZeltScriptFunction : public std::enable_shared_from_this<AbstractZeltScriptFunction> {
public:
    AbstractZeltScriptFunction() = default;
    virtual ~AbstractZeltScriptFunction() = default;
    AbstractZeltScriptFunction(const AbstractZeltScriptFunction&) = delete;
    AbstractZeltScriptFunction& operator=(const AbstractZeltScriptFunction&) = delete;

    // Evaluates the function; nested parameters are evaluated with the same context.
    virtual Platform::Value Execute(FunctionData& functionData) = 0;

    // The values this function can produce, as far as it can list them; nullopt when it cannot.
    virtual std::optional<std::vector<Platform::Value>> GetAllPossibleResults() const { return std::nullopt; }

    // The class name.
    virtual std::string ToString() const;

    // Fills the declared fields from the JSON object text `parameters` (member names may stand
    // without quotes), then calls OnParsed. Used by the parser.
    void Populate(const std::string& parameters);

    // Lists the fields declared on the class itself, in declaration order; the parser fills them
    // and links nested calls only through this list.
    virtual void DescribeFields(ScriptFields& fields);

protected:
    // Runs once after the fields were filled, before nested calls are linked.
    virtual void OnParsed() {}
};

}  // namespace Zelt::Framework::Utils::ZeltScript
