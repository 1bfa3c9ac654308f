/*
 * Turns request entities into changes of the energy balance, each followed by coin flights. The
 * request's cost currency picks the path: empty grants at once, otherwise the price is checked and
 * taken before the energy is added.
 */
#include "meta/recharge/AddEnergySystem.h"

#include "meta/currency/CurrencyExtensions.h"
#include "shell/config/ConfigManager.h"
#include "shell/constants/Constants.h"
#include "ui/flyers/FlyingObjectHelper.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaMatcher.h"

AddEnergySystem::AddEnergySystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::AddEnergy().Added()), meta_(*contexts.meta) {}

void AddEnergySystem::CreateEnergyFlights(double amount) {
    FlyingObjectHelper::CreateCurrencyFlyingObjects({0.5f, 0.5f}, Constants::Currency::ENERGY, amount, "Default", 1.f,
                                                    MaxFlights);
}

void AddEnergySystem::Execute(std::vector<MetaEntity*>& entities) {
    ConfigEntity* energy = ConfigManager::GetConfig(Constants::Currency::ENERGY);
    for (MetaEntity* request : entities) {
        if (!request->hasAddEnergy()) continue;
        const auto* data = request->addEnergy();
        double amount = data->amount;
        // An amount of 0 or less asks for the configured max, which is added on top of the
        // balance; without a recharge configuration it becomes 0.
        if (amount <= 0) amount = energy && energy->hasCurrencyRechargeConfig() ? energy->currencyRechargeConfig()->max : 0;
        if (data->costCurrency.empty()) {
            CurrencyExtensions::AddCurrency(meta_, Constants::Currency::ENERGY, amount);
            CreateEnergyFlights(amount);
        } else if (CurrencyExtensions::CanAfford(meta_, data->costCurrency, data->cost)) {
            // Affordability is tested as each request runs: with 50 coins and two requests costing
            // 40, the first leaves 10 and the second grants nothing.
            const CurrencyEventData why{"energy_refill", Constants::Currency::ENERGY};
            CurrencyExtensions::SpendCurrency(meta_, data->costCurrency, data->cost, why);
            CurrencyExtensions::AddCurrency(meta_, Constants::Currency::ENERGY, amount, why);
            CreateEnergyFlights(amount);
        }
        // Also reached when the price was too high, so a refused request is not tried again.
        request->Destroy();
    }
}
