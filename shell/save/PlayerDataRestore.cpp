/*
 * Turns the saved row, or its absence, into the entities the Meta context starts with. Run loads
 * the row and picks one of two paths, which create the same kinds of entities: currencies,
 * purchases, metrics, score and player level. Both work on the shared world, so the Config context
 * must be filled beforehand. Both end with the save service's offline step, which needs the
 * currencies in place and opens the way for later resumes to add time.
 */
#include "shell/save/PlayerDataRestore.h"

#include <exception>
#include <memory>
#include <vector>

#include "framework/serialization/EntitySerializationExtensions.h"
#include "platform/engine/Log.h"
#include "shell/config/ConfigManager.h"
#include "shell/save/SaveService.h"
#include "world/config/ConfigMatcher.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/StatsData.h"

namespace {

MetaContext& Meta() { return *Contexts::sharedInstance().meta; }
ConfigContext& Config() { return *Contexts::sharedInstance().config; }

// Matches by unique id, so it must run after saved currencies are restored; earlier, it would
// create a second entity for each of them. With coins and gems configured and only coins saved, it
// adds gems. On a first start it creates them all.
void CreateMissingCurrencies() {
    std::vector<ConfigEntity*> configs;
    Config().GetGroup(ConfigMatcher::CurrencyConfig()).GetEntities(configs);
    for (ConfigEntity* config : configs) {
        if (!ContextsExtensions::GetEntityWithUniqueId(Meta(), config->uniqueId()->id)) {
            PlayerDataRestore::CreateCurrencyEntity(*config);
        }
    }
}

// All three parts go on one entity because SaveMeta gathers them from the single score entity.
void CreateScoreEntity() {
    MetaEntity* entity = Meta().CreateEntity();
    entity->AddScore(0);
    entity->AddHighScore(0);
    entity->AddStats(std::make_shared<StatsData>());
}

// Rows from older versions may lack a part of the score; the game reads all three.
void CompleteScoreEntity(MetaEntity& entity) {
    if (!entity.hasScore()) entity.AddScore(0);
    if (!entity.hasHighScore()) entity.AddHighScore(0);
    // Stats can also be present with a null data pointer. Replace serves both cases, where Add
    // would suit only the missing component.
    if (!entity.hasStats() || !entity.stats()->data) entity.ReplaceStats(std::make_shared<StatsData>());
}

void RestoreCurrencies(const Platform::Json::Json& currencies) {
    // A null value means that nothing was saved; CreateMissingCurrencies then fills in the
    // configured set.
    if (!currencies.is_array()) return;
    for (MetaEntity* entity : EntitySerializationExtensions::DeserializeGroup(Meta(), currencies)) {
        if (!entity->hasUniqueId()) {
            Platform::Log::Warning("A saved currency without UniqueId is dropped");
            // Deserialising has already put the entity into the Meta context, so skipping it is
            // not enough to drop it.
            entity->Destroy();
            continue;
        }
        ConfigEntity* config = ContextsExtensions::GetEntityWithUniqueId(Config(), entity->uniqueId()->id);
        // An entry of that id that is not a currency (a product, a task) counts as no currency.
        if (config && config->hasCurrencyConfig()) {
            // The recharge flag is not among the components SaveMeta writes, so it is derived
            // again from the current configuration at each start.
            PlayerDataRestore::InitializeCurrencyEntity(*entity, config);
        } else {
            // An empty or partial configuration must not cost the player a balance: the currency
            // is kept as stored (and saved back), only nothing recharges it.
            entity->isCurrencyRechargable(false);
            Platform::Log::Warning("Saved currency \"" + entity->uniqueId()->id +
                                   "\" is not in the configuration as a currency; it is kept as it was stored");
        }
    }
}

// The shop and the daily rewards read the level from their first frame on; a player starts at 1.
void CreateMissingPlayerLevel() {
    if (!Meta().hasPlayerLevel()) Meta().CreateEntity()->AddPlayerLevel(1);
}

void RestoreFromRow(SaveService& saveService, const MetaSaveData& row) {
    RestoreCurrencies(row.currencies);
    CreateMissingCurrencies();

    if (row.score.is_object()) {
        CompleteScoreEntity(*EntitySerializationExtensions::DeserializeEntity(Meta(), row.score));
    } else {
        CreateScoreEntity();
    }
    Meta().CreateEntity()->AddPurchasedProducts(row.purchasedProducts ? row.purchasedProducts
                                                                      : std::make_shared<MetaSaveData::PurchasedProducts>());
    Meta().CreateEntity()->AddPlayerMetrics(row.playerMetricsData ? row.playerMetricsData
                                                                  : std::make_shared<PlayerMetricsData>());
    CreateMissingPlayerLevel();
    // Last, because it updates the recharge and unlimited-use timers of entities that must exist
    // by now.
    saveService.RestoreOfflineTime(&row);
}

}  // namespace

void PlayerDataRestore::Run(SaveService& saveService) {
    // Loaded outside the try block, so an error in reading the row keeps its own message; only
    // failures while building entities get the prefix below.
    std::optional<MetaSaveData> row = saveService.LoadMeta();
    if (!row) {
        CreateMissingCurrencies();
        Meta().CreateEntity()->AddPurchasedProducts(std::make_shared<MetaSaveData::PurchasedProducts>());
        Meta().CreateEntity()->AddPlayerMetrics(std::make_shared<PlayerMetricsData>());
        CreateScoreEntity();
        CreateMissingPlayerLevel();
        // Even with no absence to count, this call is needed: until it has run, AddOfflineTime
        // ignores every resume.
        saveService.RestoreOfflineTime(nullptr);
        return;
    }
    try {
        RestoreFromRow(saveService, *row);
    } catch (const std::exception& e) {
        throw Platform::FormatException(std::string("Saved row \"meta_data\" cannot be restored: ") + e.what());
    }
}

// The configuration entity must carry both a unique id and a currency configuration, as neither is
// checked here.
MetaEntity* PlayerDataRestore::CreateCurrencyEntity(ConfigEntity& config) {
    MetaEntity* entity = Meta().CreateEntity();
    entity->AddUniqueId(config.uniqueId()->id);
    entity->AddCurrency(config.currencyConfig()->initialAmount);
    InitializeCurrencyEntity(*entity, &config);
    return entity;
}

// Without a config argument the entity must already have its unique id, which is the lookup key.
// If no configuration is found, the flag is cleared.
void PlayerDataRestore::InitializeCurrencyEntity(MetaEntity& entity, ConfigEntity* config) {
    if (!config) config = ConfigManager::GetConfig(entity.uniqueId()->id);
    entity.isCurrencyRechargable(config && config->hasCurrencyRechargeConfig());
}
