/*
 * Supplies the refill price and the ad reward to the view and turns button presses into request
 * entities. The balance is not changed here: AddEnergySystem picks the requests up and does the
 * spending and granting. Each method reads the configuration afresh and does nothing further when
 * it is missing.
 */
#include "meta/recharge/EnergyViewModel.h"

#include "framework/logging/Dbg.h"
#include "meta/currency/CurrencyExtensions.h"
#include "ui/views/UIHelper.h"
#include "ui/views/UIViews.h"
#include "world/config/ConfigContext.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"

namespace {
const EnergyConfigComponent* Config() {
    ConfigContext& config = *Contexts::sharedInstance().config;
    if (!config.hasEnergyConfig()) {
        Zelt::Framework::Utils::Dbg::LogError("The energy configuration (EnergyConfig) is missing");
        return nullptr;
    }
    return config.energyConfig();
}
}  // namespace

void EnergyViewModel::Initialize(const Platform::Value&) {
    const auto* config = Config();
    if (!config) return;
    RefillCost = UIHelper::FormatCurrency(config->refillCostCurrency, config->refillCost);
    AdRewardAmount = config->adRewardAmount;
}

void EnergyViewModel::Refill() {
    const auto* config = Config();
    if (!config) return;
    MetaContext& meta = *Contexts::sharedInstance().meta;
    if (CurrencyExtensions::CanAfford(meta, config->refillCostCurrency, config->refillCost)) {
        // The amount -1 makes AddEnergySystem use the configured max. Nothing is spent yet; that
        // system tests the price again before taking it.
        meta.CreateEntity()->AddAddEnergy(-1, config->refillCost, config->refillCostCurrency);
        return;
    }
    UIViews::Popup::Shop.Show([](std::shared_ptr<ShopPopupProperties> record) {
        record->source = "refill";
        return record;
    });
}

void EnergyViewModel::OnReward(bool isWatched) {
    if (!isWatched) return;
    const auto* config = Config();
    if (!config) return;
    // Reads the amount from the configuration because this method is static and has no
    // AdRewardAmount to use.
    Contexts::sharedInstance().meta->CreateEntity()->AddAddEnergy(config->adRewardAmount, 0, "");
}
