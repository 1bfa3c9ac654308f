#include "meta/recharge/AddEnergySystem.h"

#include <algorithm>
#include <memory>

#include "meta/currency/CurrencyExtensions.h"
#include "meta/currency/CurrencyFlyingObjectData.h"
#include "platform/engine/Random.h"
#include "shell/config/ConfigManager.h"
#include "shell/constants/Constants.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaMatcher.h"

AddEnergySystem::AddEnergySystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::AddEnergy().Added()), meta_(*contexts.meta) {}

void AddEnergySystem::CreateEnergyFlights(double amount) {
    auto* module = Zelt::UI::UIManager::GetModule<FlyingObjectModule>();
    ConfigEntity* config = ConfigManager::GetConfig(Constants::Currency::ENERGY);
    if (!module || !config || !config->hasCurrencyConfig() || !(amount > 0)) return;
    const int n = static_cast<int>(std::min(amount, static_cast<double>(MaxFlights)));
    for (int k = 0; k < n; ++k) {
        auto data = std::make_shared<CurrencyFlyingObjectData>();
        data->currencyId = Constants::Currency::ENERGY;
        // Divided as a fraction: 25 energy is 20 coins of 1.25, not of 1.
        data->currencyAmount = static_cast<float>(amount / n);
        data->assetPath = config->currencyConfig()->floatingImageAsset;
        data->targetId = config->currencyConfig()->floatingImageTarget;
        const Platform::float2 disc = Platform::Random::insideUnitCircle();
        data->startViewportPosition = {0.5f + disc.x * 0.075f, 0.5f + disc.y * 0.075f, 0};
        module->CreateFlyingObject(data);
    }
}

void AddEnergySystem::Execute(std::vector<MetaEntity*>& entities) {
    ConfigEntity* energy = ConfigManager::GetConfig(Constants::Currency::ENERGY);
    for (MetaEntity* request : entities) {
        if (!request->hasAddEnergy()) continue;
        const auto* data = request->addEnergy();
        double amount = data->amount;
        if (amount <= 0) amount = energy && energy->hasCurrencyRechargeConfig() ? energy->currencyRechargeConfig()->max : 0;
        if (data->costCurrency.empty()) {
            CurrencyExtensions::AddCurrency(meta_, Constants::Currency::ENERGY, amount);
            CreateEnergyFlights(amount);
        } else if (CurrencyExtensions::CanAfford(meta_, data->costCurrency, data->cost)) {
            const CurrencyEventData why{"energy_refill", Constants::Currency::ENERGY};
            CurrencyExtensions::SpendCurrency(meta_, data->costCurrency, data->cost, why);
            CurrencyExtensions::AddCurrency(meta_, Constants::Currency::ENERGY, amount, why);
            CreateEnergyFlights(amount);
        }
        request->Destroy();
    }
}
