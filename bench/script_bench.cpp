// Parsing and evaluating a reward script of three nested calls, as configuration loading and a
// reward grant do.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "framework/script/BuiltInZeltScriptFunctions.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/ZeltScript.h"
#include "framework/script/ZeltScriptProperty.h"

namespace {

using Zelt::Framework::Utils::ZeltScript::AbstractZeltScriptFunction;
using Zelt::Framework::Utils::ZeltScript::FunctionData;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;
using Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty;

// Records an amount per currency in the run's results, as a reward function in a sandbox run does.
class BenchRewardZeltScriptFunction : public AbstractZeltScriptFunction {
public:
    // The field names are the argument names a script writes, so they must match "currency:" and
    // "amount:" in kRewardScript.
    ZeltScriptProperty<std::string> currency;
    ZeltScriptProperty<float> amount;

    Platform::Value Execute(FunctionData& data) override {
        // A currency seen for the first time starts at 0, because the map's operator[]
        // value-initialises the missing entry before the amount is added.
        auto totals = data.GetReturnData<std::map<std::string, double>>("currencies");
        (*totals)[currency.GetValue(data)] += amount.GetValue(data);
        return Platform::Value();
    }
    ZELT_SCRIPT_ARGUMENTS(BenchRewardZeltScriptFunction, currency, amount)
};

// The inner RandomNumber supplies the outer one's min, and the outer result is the amount, so one
// reward takes two nested evaluations.
const char* const kRewardScript =
    "#BenchReward(currency: \"coins\", amount: #RandomNumber(min: #RandomNumber(min: 10, max: 20), max: 50))";

// Both benchmarks call this, and the library may enter a benchmark function several times while it
// settles the iteration count; the static local makes the registration run once per process.
void Register() {
    static const bool done = [] {
        RegisterBuiltInZeltScriptFunctions();
        ZeltScript::AddFunction<BenchRewardZeltScriptFunction>("BenchReward");
        return true;
    }();
    (void)done;
}

void BM_ParseRewardScript(benchmark::State& state) {
    Register();
    for (auto _ : state) {
        // The result is built and destroyed inside the loop, so freeing the parsed functions is
        // part of the measured time.
        auto functions = ZeltScript::ParseFunctions(kRewardScript);
        benchmark::DoNotOptimize(functions);
    }
}
BENCHMARK(BM_ParseRewardScript);

void BM_EvaluateRewardScript(benchmark::State& state) {
    Register();
    // Parsed once outside the loop, which leaves evaluation alone in the timing.
    const auto functions = ZeltScript::ParseFunctions(kRewardScript);
    for (auto _ : state) {
        // Fresh data with the same seed gives each iteration the same starting state; a shared one
        // would carry the totals over from one iteration to the next.
        FunctionData data;
        data.seed = 42;
        data.isSandbox = true;
        for (const auto& f : functions) f->Execute(data);
        benchmark::DoNotOptimize(data.returnData);
    }
}
BENCHMARK(BM_EvaluateRewardScript);

}  // namespace
