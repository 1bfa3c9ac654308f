// The currency ledger over Meta entities keyed by the currency id (least form: balance read,
// add and unlimited-use time; no analytics and no metrics yet).
#pragma once

#include <string>

class MetaContext;

struct CurrencyExtensions {
    // The balance; 0 for a currency that has no entity.
    static double GetCurrency(MetaContext& context, const std::string& currencyId);
    // Adds to the balance and to CurrencyAdded; a currency without an entity is ignored.
    static void AddCurrency(MetaContext& context, const std::string& currencyId, double amount);
    // Adds seconds of unlimited use; times accumulate.
    static void AddInfiniteCurrency(MetaContext& context, const std::string& currencyId, float time);
    // True while the currency is in unlimited use, or when the balance covers the amount.
    static bool CanAfford(MetaContext& context, const std::string& currencyId, double amount);
    // Takes the amount off the balance without a test (callers ask CanAfford first); false for a
    // currency that has no entity.
    static bool SpendCurrency(MetaContext& context, const std::string& currencyId, double amount);
};
