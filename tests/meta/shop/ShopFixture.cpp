/*
 * Builds a small shop world for each test and gives the tests short ways to read and change it.
 * SetUp empties the shared contexts, registers script functions and parse steps, loads three
 * currencies and creates the Meta entities that the helpers look up. The helpers keep no state of
 * their own: they go through the shared contexts and ConfigManager, so they depend on SetUp having
 * run. TearDown clears the hooks and contexts again before the engine fixture goes down.
 */
#include "tests/meta/shop/ShopFixture.h"

#include <vector>

#include "framework/script/ZeltScript.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/shop/GetItemChestRarityZSF.h"
#include "meta/shop/ShopConfigParseSteps.h"
#include "meta/shop/ShopExtensions.h"
#include "platform/core/Exceptions.h"
#include "shell/config/ConfigManager.h"
#include "shell/save/PlayerDataRestore.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/AfterReadHooks.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/PlayerMetricsData.h"

using Zelt::Framework::Utils::ZeltScript::ZeltScript;

Platform::Value FailPurchaseZeltScriptFunction::Execute(Zelt::Framework::Utils::ZeltScript::FunctionData&) {
    throw Platform::InvalidOperationException("the chest is stuck");
}

void ShopFixture::SetUp() {
    EngineFixture::SetUp();
    Contexts::sharedInstance().Reset();
    // Functions and parse steps are registered before the first Configure, because reading an
    // entry turns its script text into callable functions such as contentFunctions.
    ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
    ZeltScript::AddFunction<GetItemChestRarityZSF>("GetItemChestRarity");
    ZeltScript::AddFunction<FailPurchaseZeltScriptFunction>("FailPurchase");
    ShopConfigParseSteps::Register();
    Configure(R"({
      "gold": {"CurrencyConfig": {"initialAmount": 0}, "Info": {"name": "Gold"}},
      "diamond": {"CurrencyConfig": {"initialAmount": 0}, "Info": {"name": "Diamonds"}},
      "energy": {"CurrencyConfig": {"initialAmount": 0}, "Info": {"name": "Energy"}}
    })");
    // Needs the configuration loaded just above. The entities made here are the ones balance and
    // SetBalance find by currency id.
    for (const char* id : {"gold", "diamond", "energy"}) PlayerDataRestore::CreateCurrencyEntity(config(id));
    // RecordPurchases dereferences this component without a check, so it must exist, even if
    // empty, before any purchase is recorded.
    meta().CreateEntity()->AddPurchasedProducts(
        std::make_shared<Platform::OrderedMap<std::string, std::shared_ptr<std::vector<Platform::DateTime>>>>());
    meta().CreateEntity()->AddPlayerMetrics(std::make_shared<PlayerMetricsData>());
}

void ShopFixture::TearDown() {
    AfterReadHooks::Clear();
    Contexts::sharedInstance().Reset();
    EngineFixture::TearDown();
}

void ShopFixture::Configure(const std::string& json) { ConfigManager::LoadJsonData(json); }

MetaContext& ShopFixture::meta() { return *Contexts::sharedInstance().meta; }

ConfigEntity& ShopFixture::config(const std::string& id) { return *ConfigManager::GetConfig(id); }

// The lookup gives null for an unknown id and is not checked, so the currency must already have a
// Meta entity.
double ShopFixture::balance(const std::string& currency) {
    return ContextsExtensions::GetEntityWithUniqueId(meta(), currency)->currency()->amount;
}

// Sets the balance to the amount; it does not add to it.
void ShopFixture::SetBalance(const std::string& currency, double amount) {
    ContextsExtensions::GetEntityWithUniqueId(meta(), currency)->ReplaceCurrency(amount);
}

void ShopFixture::RecordPurchases(const std::string& productId, int n) {
    auto& products = *meta().purchasedProducts()->products;
    // The list is created even when n is 0, so such a product has an empty entry. Later calls
    // append: 2 and then 1 leave three dates. The dates are all the same, so only their number
    // tells purchases apart.
    if (!products.Find(productId)) products.Set(productId, std::make_shared<std::vector<Platform::DateTime>>());
    for (int i = 0; i < n; ++i) (*products.Find(productId))->push_back(Platform::DateTime(2024, 1, 1, Platform::DateTimeKind::Utc));
}

int ShopFixture::purchases(const std::string& productId) { return ShopExtensions::GetPurchaseCount(productId); }

// An entity that already exists is returned as it is, without being marked as a shop product. Only
// one made here gets the id and the mark.
MetaEntity& ShopFixture::productEntity(const std::string& productId) {
    if (MetaEntity* existing = ContextsExtensions::GetEntityWithUniqueId(meta(), productId)) return *existing;
    MetaEntity* entity = meta().CreateEntity();
    entity->AddUniqueId(productId);
    entity->isShopProduct(true);
    return *entity;
}
