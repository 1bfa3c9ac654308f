/*
 * Keeps balances, running totals, unlimited-use time and gold metrics in components of the Meta
 * context. The balance operations resolve the id through FindCurrency and give up if that fails.
 * Those that change a number have Refused check the new values first, so a rejected change leaves
 * balances and totals as they were. Only then are components replaced, analytics told and gold
 * metrics raised. The console commands go through the same operations.
 */
#include "meta/currency/CurrencyExtensions.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>

#include "devtools/entries/ConsoleEntries.h"
#include "framework/logging/Dbg.h"
#include "meta/services/MetaServices.h"
#include "platform/core/Value.h"
#include "shell/analytics/AnalyticsHandlerService.h"
#include "shell/constants/Constants.h"
#include "shell/services/GameServices.h"
#include "world/config/ConfigContext.h"
#include "world/config/ConfigEntity.h"
#include "world/config/ConfigMatcher.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/PlayerMetricsData.h"

using Zelt::Framework::Utils::Dbg;

namespace {

// Gives null both when no entity has the id and when the entity lacks a Currency component, so
// callers can read currency() on a non-null result without another test.
MetaEntity* FindCurrency(MetaContext& context, const std::string& currencyId) {
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(context, currencyId);
    if (!entity || !entity->hasCurrency()) {
        Dbg::LogError("Currency not found: \"" + currencyId + "\"");
        return nullptr;
    }
    return entity;
}

// Creates whichever level is missing, the component or the data inside it, so callers can
// dereference the result unchecked. Even a gold change that is refused afterwards leaves the
// metrics component in place.
PlayerMetricsData* Metrics(MetaContext& context) {
    if (!context.hasPlayerMetrics()) context.SetPlayerMetrics(std::make_shared<PlayerMetricsData>());
    auto& data = context.playerMetrics()->data;
    if (!data) data = std::make_shared<PlayerMetricsData>();
    return data.get();
}

bool IsGold(const std::string& currencyId) { return currencyId == Constants::Currency::GOLD; }

// A balance or total that is not finite never recovers and cannot be saved: such a change is
// refused whole, with an error naming the currency.
bool Refused(const char* operation, const std::string& currencyId, double amount, std::initializer_list<double> results) {
    // The amount is tested on its own because SetCurrency passes no results. The results catch a
    // finite amount whose sum overflows: 1e308 added to a balance of 1e308 gives infinity.
    bool finite = std::isfinite(amount);
    for (double result : results) finite = finite && std::isfinite(result);
    if (finite) return false;
    Dbg::LogError(std::string(operation) + " of \"" + currencyId + "\" refused: the amount " +
                  Platform::FormatDouble(amount) + (std::isfinite(amount) ? " takes it beyond any number" : " is not a finite number") +
                  "; nothing changed");
    return true;
}

}  // namespace

int CurrencyExtensions::ToInt32(double amount) {
    // NaN fails both comparisons below and would reach the cast, so it is handled first.
    if (std::isnan(amount)) return 0;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    // The limits are tested before the cast, since converting a double outside the int range is
    // undefined behaviour. 3e9 gives 2147483647, 2.9 gives 2 and -2.9 gives -2.
    if (amount <= low) return std::numeric_limits<int>::min();
    if (amount >= high) return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(amount));
}

bool CurrencyExtensions::CanAfford(MetaContext& context, const std::string& currencyId, double amount) {
    MetaEntity* entity = FindCurrency(context, currencyId);
    if (!entity) return false;
    // Unlimited use wins whatever the balance, even 0. Otherwise the comparison is inclusive:
    // exactly 100 pays for 100, and a NaN amount is not affordable.
    return entity->hasInfiniteCurrency() || amount <= entity->currency()->amount;
}

bool CurrencyExtensions::SpendCurrency(MetaContext& context, const std::string& currencyId, double amount,
                                       const std::optional<CurrencyEventData>& data) {
    MetaEntity* entity = FindCurrency(context, currencyId);
    if (!entity) return false;
    const double removed = entity->hasCurrencyRemoved() ? entity->currencyRemoved()->amount : 0.0;
    const double balance = entity->currency()->amount - amount;
    // All results are checked together before the first write. A currency other than gold passes 0
    // for the metrics total, which is finite and so cannot cause a refusal.
    if (Refused("SpendCurrency", currencyId, amount,
                {removed + amount, balance, IsGold(currencyId) ? Metrics(context)->totalGoldSpent + amount : 0.0}))
        return false;
    entity->ReplaceCurrencyRemoved(removed + amount);
    // CurrencyRemoved is already written, so it can exceed what left the balance. This exit also
    // skips analytics and gold metrics, and callers get the same false as for a refusal or an
    // unknown id.
    if (entity->hasInfiniteCurrency()) return false;
    entity->ReplaceCurrency(balance);
    // Without event data or an analytics service the spend still counts but goes unreported. The
    // event carries a whole number while the balance keeps fractions: a spend of 2.9 is reported
    // as 2.
    if (data) {
        if (auto* analytics = MetaServices::AnalyticsIfAny())
            analytics->SendEconSpendEvent(currencyId, data->type, ToInt32(amount), data->itemId);
    }
    if (IsGold(currencyId)) Metrics(context)->totalGoldSpent += amount;
    return true;
}

void CurrencyExtensions::AddCurrency(MetaContext& context, const std::string& currencyId, double amount,
                                     const std::optional<CurrencyEventData>& data) {
    MetaEntity* entity = FindCurrency(context, currencyId);
    if (!entity) return;
    const double added = entity->hasCurrencyAdded() ? entity->currencyAdded()->amount : 0.0;
    // Unlimited use plays no part here. With a balance of 50, an amount of -20 gives 30 and lowers
    // CurrencyAdded by 20 as well.
    const double balance = entity->currency()->amount + amount;
    if (Refused("AddCurrency", currencyId, amount,
                {added + amount, balance, IsGold(currencyId) ? Metrics(context)->totalGoldCollected + amount : 0.0}))
        return;
    entity->ReplaceCurrency(balance);
    if (data) {
        if (auto* analytics = MetaServices::AnalyticsIfAny())
            analytics->SendEconEarnEvent(currencyId, data->type, ToInt32(amount), data->itemId);
    }
    if (IsGold(currencyId)) Metrics(context)->totalGoldCollected += amount;
    entity->ReplaceCurrencyAdded(added + amount);
}

double CurrencyExtensions::GetCurrency(MetaContext& context, const std::string& currencyId) {
    MetaEntity* entity = FindCurrency(context, currencyId);
    // A result of 0 may mean an empty balance or an unknown id; the log line tells them apart.
    return entity ? entity->currency()->amount : 0.0;
}

void CurrencyExtensions::SetCurrency(MetaContext& context, const std::string& currencyId, double amount) {
    MetaEntity* entity = FindCurrency(context, currencyId);
    if (entity && !Refused("SetCurrency", currencyId, amount, {})) entity->ReplaceCurrency(amount);
}

void CurrencyExtensions::AddInfiniteCurrency(MetaContext& context, const std::string& currencyId, float time) {
    MetaEntity* entity = FindCurrency(context, currencyId);
    if (!entity) return;
    // Time left is extended, not restarted: 30 remaining plus a grant of 60 gives 90. Without the
    // component, counting starts from 0.
    const double remaining = entity->hasInfiniteCurrency() ? entity->infiniteCurrency()->remainingTime : 0.0;
    // Unlimited use that never runs out is no timed grant.
    if (Refused("AddInfiniteCurrency", currencyId, time, {remaining + time})) return;
    entity->ReplaceInfiniteCurrency(remaining + time);
}

void CurrencyExtensions::AddCurrencyCommand(const std::string& currencyId, double amount) {
    AddCurrency(*Contexts::sharedInstance().meta, currencyId, amount, CurrencyEventData{"console_add", currencyId});
}

// No CanAfford test comes first, so removing 80 from a balance of 50 leaves -30.
void CurrencyExtensions::RemoveCurrencyCommand(const std::string& currencyId, double amount) {
    SpendCurrency(*Contexts::sharedInstance().meta, currencyId, amount, CurrencyEventData{"console_add", currencyId});
}

void CurrencyExtensions::InfiniteCurrencyCommand(const std::string& currencyId, float time) {
    AddInfiniteCurrency(*Contexts::sharedInstance().meta, currencyId, time);
}

std::vector<std::string> CurrencyExtensions::CurrencyIdAutoComplete(const std::string& str) {
    std::vector<ConfigEntity*> configs;
    Contexts::sharedInstance().config->GetGroup(ConfigMatcher::CurrencyConfig()).GetEntities(configs);
    std::vector<std::string> ids;
    for (ConfigEntity* config : configs) {
        // Configs without a unique id have nothing to suggest. An empty `str` is found in every
        // id, so it lists them all.
        if (!config->hasUniqueId()) continue;
        const std::string& id = config->uniqueId()->id;
        if (id.find(str) != std::string::npos) ids.push_back(id);
    }
    return ids;
}

ZELT_CONSOLE_ENTRIES(currency) {
    r.Command<&CurrencyExtensions::AddCurrencyCommand>("add_currency", "AddCurrencyCommand")
        .Param("currencyId", "", &CurrencyExtensions::CurrencyIdAutoComplete)
        .Param("amount");
    r.Command<&CurrencyExtensions::RemoveCurrencyCommand>("remove_currency", "RemoveCurrencyCommand")
        .Param("currencyId", "", &CurrencyExtensions::CurrencyIdAutoComplete)
        .Param("amount");
    r.Command<&CurrencyExtensions::InfiniteCurrencyCommand>("infinite_currency", "InfiniteCurrencyCommand")
        .Param("currencyId", "", &CurrencyExtensions::CurrencyIdAutoComplete)
        .Param("time");
}
