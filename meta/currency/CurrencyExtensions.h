// The currency ledger: the one place where the player's currencies change. Each currency is a
// Meta entity keyed by its currency id. Changes described by event data are reported to
// analytics; gold changes also feed the player metrics.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "meta/currency/CurrencyEventData.h"

class MetaContext;

// Spend, Add, Set and AddInfiniteCurrency refuse an amount that is not finite, or one that would
// make a balance or total infinite, with an error line naming the currency; nothing changes then
// (a refused spend returns false).
struct CurrencyExtensions {
    // True while the currency is in unlimited use, or when amount <= the balance. False (with an
    // error line) for a currency that has no entity.
    static bool CanAfford(MetaContext& context, const std::string& currencyId, double amount);
    // Adds to CurrencyRemoved (also during unlimited use, when nothing is deducted and false is
    // returned), then lowers the balance without testing it; callers test CanAfford first.
    static bool SpendCurrency(MetaContext& context, const std::string& currencyId, double amount,
                              const std::optional<CurrencyEventData>& data = std::nullopt);
    // Adds to the balance (no clamp; a negative amount lowers it) and to CurrencyAdded.
    static void AddCurrency(MetaContext& context, const std::string& currencyId, double amount,
                            const std::optional<CurrencyEventData>& data = std::nullopt);
    // The balance; 0 (with an error line) for a currency that has no entity.
    static double GetCurrency(MetaContext& context, const std::string& currencyId);
    // Replaces the balance: no totals, no analytics, no metrics.
    static void SetCurrency(MetaContext& context, const std::string& currencyId, double amount);
    // Adds seconds of unlimited use; times accumulate.
    static void AddInfiniteCurrency(MetaContext& context, const std::string& currencyId, float time);

    // An amount as analytics and the reward counters take it: truncated toward zero, saturated at
    // the limits of a 32-bit integer (NaN gives 0).
    static int ToInt32(double amount);

    // Developer-console operations on the shared Meta context ("add_currency",
    // "remove_currency", "infinite_currency"); any id is accepted, an unknown one only logs.
    static void AddCurrencyCommand(const std::string& currencyId, double amount);
    static void RemoveCurrencyCommand(const std::string& currencyId, double amount);
    static void InfiniteCurrencyCommand(const std::string& currencyId, float time);
    // The configured currency ids containing `str` (ordinal), in the Config group's order.
    static std::vector<std::string> CurrencyIdAutoComplete(const std::string& str);
};
