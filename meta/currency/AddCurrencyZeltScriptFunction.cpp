/*
 * Adds an amount of a currency from a script call; a sandbox run leaves the player's balance alone
 * but still records and returns the amount.
 */
#include "meta/currency/AddCurrencyZeltScriptFunction.h"

#include <memory>
#include <utility>

#include "framework/script/FunctionData.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/core/OrderedMap.h"
#include "world/contexts/Contexts.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;

Platform::Value AddCurrencyZeltScriptFunction::Execute(FunctionData& functionData) {
    const std::string id = currency.GetValue(functionData);
    const int value = amount.GetValue(functionData);
    if (!functionData.isSandbox) {
        const std::string source = functionData.source.empty() ? "unknown" : functionData.source;
        CurrencyExtensions::AddCurrency(*Contexts::sharedInstance().meta, id, value, CurrencyEventData{source, id});
    }
    auto bucket = functionData.GetReturnData<Platform::OrderedMap<std::string, double>>("currencies");
    const double* previous = bucket->Find(id);
    // Adds to a total already recorded for this id: 50 and then 20 leaves 70, while the returned
    // pair holds just this call's 20.
    bucket->Set(id, (previous ? *previous : 0.0) + value);
    return Platform::Value::Object(std::make_shared<std::pair<std::string, int>>(id, value));
}
