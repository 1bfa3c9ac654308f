/*
 * Registers the general-purpose script functions and evaluates them: logging a text, drawing a
 * number between two limits and picking a weighted key. The random ones open a SeededScope first,
 * so a seed in the FunctionData gives a repeatable draw from the engine's global generator.
 * Without a seed, the number functions still draw from that generator, but the weighted pick uses
 * the shared one of RandomUtils.
 */
#include "framework/script/BuiltInZeltScriptFunctions.h"

#include <cmath>

#include "framework/random/RandomUtils.h"
#include "framework/script/PrintZeltScriptFunction.h"
#include "framework/script/RandomNumberDoubleZeltScriptFunction.h"
#include "framework/script/RandomNumberZeltScriptFunction.h"
#include "framework/script/WeightedRandomZeltScriptFunction.h"
#include "framework/script/ZeltScript.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;
using Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty;

void RegisterBuiltInZeltScriptFunctions() {
    ZeltScript::AddFunction<PrintZeltScriptFunction>("Print");
    ZeltScript::AddFunction<RandomNumberZeltScriptFunction>("RandomNumber");
    ZeltScript::AddFunction<WeightedRandomZeltScriptFunction>("WeightedRandom");
}

namespace {

// Seeds the engine's global generator for one evaluation and puts its state back afterwards
// (also when a nested call throws), so a seeded draw leaves the global sequence undisturbed.
class SeededScope {
public:
    explicit SeededScope(const FunctionData& data) : seeded_(data.seed.has_value()) {
        if (!seeded_) return;
        // The state must be saved before InitState overwrites it.
        saved_ = Platform::Random::state();
        Platform::Random::InitState(*data.seed);
    }
    ~SeededScope() {
        if (seeded_) Platform::Random::state(saved_);
    }
    // A copy would restore the saved state a second time when destroyed.
    SeededScope(const SeededScope&) = delete;
    SeededScope& operator=(const SeededScope&) = delete;
    bool Seeded() const { return seeded_; }

private:
    bool seeded_;
    Platform::Random::State saved_{};
};

// Lists what the two limits can be, not the numbers between them: fixed limits 1 and 5 give just 1
// and 5.
template <typename T>
std::vector<Platform::Value> MinThenMax(const ZeltScriptProperty<T>& min, const ZeltScriptProperty<T>& max) {
    std::vector<Platform::Value> out;
    for (T v : min.GetAllPossibleValues()) out.emplace_back(v);
    for (T v : max.GetAllPossibleValues()) out.emplace_back(v);
    return out;
}

}  // namespace

Platform::Value PrintZeltScriptFunction::Execute(FunctionData& functionData) {
    Platform::Log::Info(text.GetValue(functionData));
    // The parameter object itself, sharing this function's lifetime.
    if (auto self = weak_from_this().lock())
        return Platform::Value::Object(std::shared_ptr<ZeltScriptProperty<std::string>>(self, &text));
    // Reached when no shared_ptr owns this function; a pointer into it could then dangle, so the
    // parameter is copied.
    return Platform::Value::Object(std::make_shared<ZeltScriptProperty<std::string>>(text));
}

Platform::Value RandomNumberZeltScriptFunction::Execute(FunctionData& functionData) {
    // Opened before the limits are evaluated: a nested RandomNumber reseeds and then restores the
    // state, so this draw still starts from the fresh seed.
    SeededScope scope(functionData);
    const float lo = min.GetValue(functionData);
    const float hi = max.GetValue(functionData);
    return Platform::Value(Platform::Random::Range(lo, hi));
}

std::optional<std::vector<Platform::Value>> RandomNumberZeltScriptFunction::GetAllPossibleResults() const {
    return MinThenMax(min, max);
}

double RandomNumberDoubleZeltScriptFunction::RoundDraw(float draw) {
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<double>(std::nearbyint(draw));  // default rounding mode: halves to even
}

Platform::Value RandomNumberDoubleZeltScriptFunction::Execute(FunctionData& functionData) {
    SeededScope scope(functionData);
    const double lo = min.GetValue(functionData);
    const double hi = max.GetValue(functionData);
    // Narrowing to float can shift whole limits above 16777216: 16777217 becomes 16777216.
    return Platform::Value(RoundDraw(Platform::Random::Range(static_cast<float>(lo), static_cast<float>(hi))));
}

std::optional<std::vector<Platform::Value>> RandomNumberDoubleZeltScriptFunction::GetAllPossibleResults() const {
    return MinThenMax(min, max);
}

Platform::Value WeightedRandomZeltScriptFunction::Execute(FunctionData& functionData) {
    // Leaving here also guarantees that the loop below sets last before it is dereferenced.
    if (elements.Empty()) return Platform::Value();
    SeededScope scope(functionData);
    if (!scope.Seeded()) return Platform::Value(Zelt::Framework::Utils::RandomUtils::GetWeightedRandom(elements));
    float total = 0;
    for (const auto& [key, weight] : elements) total += weight;
    // A uniform number in [0, 1) from the seeded global generator: 24 random bits.
    const float unit = static_cast<float>(Platform::Random::NextUInt() >> 8) * 0x1.0p-24f;
    // unit is at most 1 - 2^-24, which a float holds exactly. With weights 1 and 3 and unit 0.25,
    // r is 1: 1 < 1 fails, 1 < 4 holds, so the second key is returned.
    const float r = total * unit;
    float running = 0;
    const std::string* last = nullptr;
    for (const auto& [key, weight] : elements) {
        running += weight;
        if (r < running) return Platform::Value(key);
        last = &key;
    }
    // Reached when all weights are zero or rounding lifts r to the total.
    return Platform::Value(*last);
}

std::optional<std::vector<Platform::Value>> WeightedRandomZeltScriptFunction::GetAllPossibleResults() const {
    std::vector<Platform::Value> keys;
    // Keys of weight zero are listed too.
    for (const auto& [key, weight] : elements) keys.emplace_back(key);
    return keys;
}
