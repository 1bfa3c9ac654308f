// Rebuilds the Meta entities from the row "meta_data" at start-up, reconciled with the currency
// configuration, and adds the time spent away to the timers.
#pragma once

#include "platform/core/DateTime.h"

class SaveService;
class MetaEntity;
class ConfigEntity;

struct PlayerDataRestore {
    // With a row: currencies (a currency the configuration does not know is kept as stored, with
    // a warning; a newly configured one is created), score, purchases, metrics, then offline time. Without one: the configured
    // currencies, an empty purchase map, new metrics and a zero score. A row that does not read
    // or restore throws FormatException naming "meta_data" and the key.
    static void Run(SaveService& saveService);

    // A Meta entity for a currency configuration, at its initial amount.
    static MetaEntity* CreateCurrencyEntity(ConfigEntity& config);
    // Sets CurrencyRechargable from the configuration; given or looked up by unique id.
    static void InitializeCurrencyEntity(MetaEntity& entity, ConfigEntity* config = nullptr);
};
