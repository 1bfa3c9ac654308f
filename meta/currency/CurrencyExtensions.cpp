#include "meta/currency/CurrencyExtensions.h"

#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"

double CurrencyExtensions::GetCurrency(MetaContext& context, const std::string& currencyId) {
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(context, currencyId);
    return entity && entity->hasCurrency() ? entity->currency()->amount : 0.0;
}

void CurrencyExtensions::AddCurrency(MetaContext& context, const std::string& currencyId, double amount) {
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(context, currencyId);
    if (!entity) return;
    const double balance = entity->hasCurrency() ? entity->currency()->amount : 0.0;
    entity->ReplaceCurrency(balance + amount);
    const double added = entity->hasCurrencyAdded() ? entity->currencyAdded()->amount : 0.0;
    entity->ReplaceCurrencyAdded(added + amount);
}

void CurrencyExtensions::AddInfiniteCurrency(MetaContext& context, const std::string& currencyId, float time) {
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(context, currencyId);
    if (!entity) return;
    const double remaining = entity->hasInfiniteCurrency() ? entity->infiniteCurrency()->remainingTime : 0.0;
    entity->ReplaceInfiniteCurrency(remaining + time);
}

bool CurrencyExtensions::CanAfford(MetaContext& context, const std::string& currencyId, double amount) {
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(context, currencyId);
    if (entity && entity->hasInfiniteCurrency()) return true;
    return amount <= GetCurrency(context, currencyId);
}

bool CurrencyExtensions::SpendCurrency(MetaContext& context, const std::string& currencyId, double amount) {
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(context, currencyId);
    if (!entity) return false;
    entity->ReplaceCurrency(GetCurrency(context, currencyId) - amount);
    return true;
}
