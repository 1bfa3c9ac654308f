/*
 * Turns a product's purchase count into a bucket key, and that bucket's weights into a random
 * rarity. Execute takes the count from the product in functionData.item but the weights from the
 * chest named by definition, so the two ids may differ.
 */
#include "meta/shop/GetItemChestRarityZSF.h"

#include <memory>

#include "framework/random/RandomUtils.h"
#include "framework/script/FunctionData.h"
#include "meta/shop/ShopExtensions.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Log.h"
#include "shell/config/ConfigManager.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"

using Zelt::Framework::Utils::RandomUtils;
using Zelt::Framework::Utils::ZeltScript::FunctionData;

int GetItemChestRarityZSF::SelectBucket(const ItemChestConfigComponent& chest, int purchaseCount) {
    int bucket = -1;
    if (!chest.weightMap) return bucket;
    // With keys in the order 1, 5, 10, a count of 9 gives 10, which all three divide, so 10 is
    // chosen; a count of 6 gives 7 and bucket 1.
    for (const auto& [key, weights] : *chest.weightMap) {
        // Testing the key first keeps zero out of the modulo and leaves an entry under -1 to serve
        // as the fallback.
        if (key >= 1 && (purchaseCount + 1) % key == 0) bucket = key;
    }
    return bucket;
}

Platform::Value GetItemChestRarityZSF::Execute(FunctionData& functionData) {
    if (!functionData.item || functionData.item->empty()) {
        Platform::Log::Error("GetItemChestRarity function data doesn't contain product id (FunctionData.item).");
        return Platform::Value::Object(std::make_shared<ItemRarity>(ItemRarity::Common));
    }
    const int purchases = ShopExtensions::GetPurchaseCount(*functionData.item);
    const std::string id = definition.GetValue(functionData);
    ConfigEntity* config = ConfigManager::GetConfig(id);
    if (!config || !config->hasItemChestConfig() || !config->itemChestConfig()->weightMap)
        throw Platform::KeyNotFoundException("Item chest \"" + id + "\" is not configured");
    const ItemChestConfigComponent& chest = *config->itemChestConfig();
    const int bucket = SelectBucket(chest, purchases);
    const auto* weights = chest.weightMap->Find(bucket);
    if (!weights || !*weights)
        throw Platform::KeyNotFoundException("Item chest \"" + id + "\" has no bucket " + std::to_string(bucket));
    const ItemRarity rarity = RandomUtils::GetWeightedRandom(**weights);
    // A definition already in returnData is kept, so the first one recorded stands.
    if (!functionData.returnData.Find("chest_definition")) functionData.returnData.Set("chest_definition", id);
    return Platform::Value::Object(std::make_shared<ItemRarity>(rarity));
}
