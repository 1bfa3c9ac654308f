// libFuzzer target: any text through the script parser and, when it parses, through evaluation.
// Only the library's own error types may come out; anything else (or a crash) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/script/BuiltInZeltScriptFunctions.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/ZeltScript.h"
#include "framework/script/ZeltScriptProperty.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Log.h"

namespace {

using Zelt::Framework::Utils::ZeltScript::AbstractZeltScriptFunction;
using Zelt::Framework::Utils::ZeltScript::FunctionData;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;
using Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty;

// Parameters of every kind the game's functions use.
class FuzzSink : public AbstractZeltScriptFunction {
public:
    // The properties cover whole, double, float and text arguments, so one registered function can
    // take each of these kinds from the fuzzed script.
    ZeltScriptProperty<int> count;
    ZeltScriptProperty<double> amount;
    ZeltScriptProperty<float> weight;
    ZeltScriptProperty<std::string> id;
    Platform::OrderedMap<std::string, double> table;

    // Asks just the arguments that are present for their values. The numbers are discarded because
    // evaluating them is the point; the id, when given, becomes the result, and otherwise the
    // result is an empty value.
    Platform::Value Execute(FunctionData& data) override {
        if (count.IsPresent()) count.GetValue(data);
        if (amount.IsPresent()) amount.GetValue(data);
        if (weight.IsPresent()) weight.GetValue(data);
        return id.IsPresent() ? Platform::Value(id.GetValue(data)) : Platform::Value();
    }
    ZELT_SCRIPT_ARGUMENTS(FuzzSink, count, amount, weight, id, table)
};

// Returns a value so that a local static can run it once per process. The functions must be
// registered before the first parse.
bool Setup() {
    Platform::Log::SetEcho(false, false);
    RegisterBuiltInZeltScriptFunctions();
    ZeltScript::AddFunction<FuzzSink>("Sink");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Setup();
    (void)ready;
    // Views the fuzzer's buffer without copying it; the text has no terminating zero.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto functions = ZeltScript::ParseFunctions(text);
        FunctionData context;
        // Odd sizes set a seed and even ones leave the default: 7 bytes give seed 7, 8 bytes none.
        // The same input thus repeats the same run.
        if (size % 2) context.seed = static_cast<std::int32_t>(size);
        for (const auto& f : functions) {
            // Caught per function, so one that fails does not keep the later ones from running.
            try {
                f->Execute(context);
                f->GetAllPossibleResults();
            } catch (const Platform::Exception&) {
            }
        }
    } catch (const Platform::Exception&) {
    }
    // The single-function entry is tried even when the list parse has failed.
    try {
        ZeltScript::ParseFunction(text);
    } catch (const Platform::Exception&) {
    }
    return 0;
}
