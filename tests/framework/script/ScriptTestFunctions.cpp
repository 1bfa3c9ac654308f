/*
 * Runs the recording function's evaluation and parse hook, and registers the test functions beside
 * the built-in ones.
 */
#include "tests/framework/script/ScriptTestFunctions.h"

#include <map>

#include "framework/script/BuiltInZeltScriptFunctions.h"
#include "framework/script/ZeltScript.h"

namespace ScriptTest {

Platform::Value Record::Execute(FunctionData& data) {
    // The child's returned text is dropped; it is run for what it adds to the shared totals.
    if (child.IsPresent()) child.GetValue(data);
    auto bucket = data.GetReturnData<std::map<std::string, int>>("totals");
    (*bucket)[name.GetValue(data)] += amount.IsPresent() ? amount.GetValue(data) : 0;
    return Platform::Value(name.GetValue(data));
}

void Record::OnParsed() {
    // A name given as a nested call has no value at parse time, so "?" is logged.
    Log().push_back(name.IsPresent() && !name.IsFunction() ? name.GetValue(*std::make_unique<FunctionData>()) : "?");
    childWasLinkedInOnParsed = child.GetFunction() != nullptr;
}

void RegisterTestFunctions() {
    using Zelt::Framework::Utils::ZeltScript::ZeltScript;
    RegisterBuiltInZeltScriptFunctions();
    ZeltScript::AddFunction<Echo<int>>("TestInt");
    ZeltScript::AddFunction<Echo<double>>("TestDouble");
    ZeltScript::AddFunction<Echo<float>>("TestFloat");
    ZeltScript::AddFunction<Echo<std::string>>("TestText");
    ZeltScript::AddFunction<Record>("TestRecord");
}

}  // namespace ScriptTest
