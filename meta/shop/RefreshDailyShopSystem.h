// The daily shop: up to six offers owned by the product "qr_shop_daily", replaced whenever that
// product is refreshed.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ecs/Collector.h"
#include "platform/ecs/ISystem.h"

class Contexts;
class MetaContext;

namespace Platform::Ecs {
class Group;
}

class RefreshDailyShopSystem : public Platform::Ecs::IInitializeSystem,
                               public Platform::Ecs::IExecuteSystem,
                               public Platform::Ecs::ITearDownSystem {
public:
    static constexpr const char* DailyShopProductId = "qr_shop_daily";
    static constexpr std::size_t MaxOffers = 6;

    explicit RefreshDailyShopSystem(Contexts& contexts);

    void Initialize() override;
    void Execute() override;
    void TearDown() override;

    // Draws min(candidates, 6) offers, one unit each, from the configuration ids that carry a
    // ShopCostConfig (the price per unit), in configuration order.
    void CreateProducts();

private:
    bool DailyShopOnOffer() const;

    MetaContext& meta_;
    Platform::Ecs::Group* group_ = nullptr;
    std::unique_ptr<Platform::Ecs::Collector> productCollector_;
    std::unique_ptr<Platform::Ecs::Collector> refreshCollector_;
};
