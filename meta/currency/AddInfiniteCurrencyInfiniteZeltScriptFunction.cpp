/*
 * Reads both script arguments once, applies the grant to the shared Meta context if allowed, then
 * adds it to the run's totals and returns it as a pair.
 */
#include "meta/currency/AddInfiniteCurrencyInfiniteZeltScriptFunction.h"

#include <memory>
#include <utility>

#include "framework/script/FunctionData.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/core/OrderedMap.h"
#include "world/contexts/Contexts.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;

Platform::Value AddInfiniteCurrencyInfiniteZeltScriptFunction::Execute(FunctionData& functionData) {
    const std::string id = currency.GetValue(functionData);
    const float seconds = time.GetValue(functionData);
    if (!functionData.isSandbox) CurrencyExtensions::AddInfiniteCurrency(*Contexts::sharedInstance().meta, id, seconds);
    auto bucket = functionData.GetReturnData<Platform::OrderedMap<std::string, float>>("infinite_currencies");
    const float* previous = bucket->Find(id);
    // Repeated grants of one id add up: 30 and then 60 leave 90 under it, while each call returns
    // just its own time.
    bucket->Set(id, (previous ? *previous : 0.f) + seconds);
    return Platform::Value::Object(std::make_shared<std::pair<std::string, float>>(id, seconds));
}
