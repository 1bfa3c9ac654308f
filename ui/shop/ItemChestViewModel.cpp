/*
 * Shows how many purchases of a chest product remain until each of two thresholds is next reached.
 * The chest is not named in the product's config: its content functions are run in a sandbox
 * context and the chest id is read from what they return. The numbers are worked out on Initialize
 * and again whenever the purchased products change.
 */
#include "ui/shop/ItemChestViewModel.h"

#include <string>
#include <vector>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "meta/shop/ShopExtensions.h"
#include "shell/config/ConfigManager.h"
#include "ui/shop/ShopViewHelpers.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"

using namespace ShopViewHelpers;

void ItemChestViewModel::Initialize(const Platform::Value& arg) {
    const std::string id = arg.IsNull() ? std::string() : arg.ConvertTo<std::string>();
    if (!id.empty()) {
        cfg_ = ConfigManager::GetConfig(id);
        UpdateValues();
    }
    // Subscribed even when the id is empty; UpdateValues then returns at once for lack of a
    // config.
    if (MetaEntity* holder = Meta().purchasedProductsEntity()) {
        holder_.Set(holder);
        holder->AddPurchasedProductsListener(this);
    }
}

void ItemChestViewModel::Destroy() {
    if (MetaEntity* holder = holder_.Live()) {
        if (holder->hasPurchasedProductsListener()) holder->RemovePurchasedProductsListener(this, true);
    }
    holder_.Reset();
}

void ItemChestViewModel::OnPurchasedProducts(MetaEntity*, const std::shared_ptr<Platform::OrderedMap<std::string, std::shared_ptr<std::vector<Platform::DateTime>>>>&) {
    UpdateValues();
}

void ItemChestViewModel::UpdateValues() {
    if (!cfg_ || !cfg_->hasShopProductConfig() || !cfg_->shopProductConfig()->contentFunctions) return;
    const std::string& productId = cfg_->uniqueId()->id;
    Zelt::Framework::Utils::ZeltScript::FunctionData context;
    context.isSandbox = true;
    context.item = productId;
    for (const auto& function : *cfg_->shopProductConfig()->contentFunctions) function->Execute(context);
    std::string chestId;
    // This and the other early returns keep the previous numbers and notify nobody.
    if (!context.GetReturnData("chest_definition", chestId)) return;
    ConfigEntity* chest = ConfigManager::GetConfig(chestId);
    if (!chest || !chest->hasItemChestConfig() || !chest->itemChestConfig()->weightMap) return;
    std::vector<int> keys;
    for (const auto& [key, weights] : *chest->itemChestConfig()->weightMap) {
        // Negative keys are not thresholds; the first two others, in the map's own order, are
        // used.
        if (key >= 0) keys.push_back(key);
        if (keys.size() == 2) break;
    }
    const int n = ShopExtensions::GetPurchaseCount(productId);
    // With a threshold of 10, 23 purchases leave 7, and 20 leave 10, as a new round starts. A key
    // of 0 is returned as it is, which avoids a modulo by zero.
    auto remaining = [n](int k) { return k > 0 ? k - n % k : k; };
    special_ = keys.size() > 0 ? remaining(keys[0]) : 0;
    special2_ = keys.size() > 1 ? remaining(keys[1]) : 0;
    OnPropertyChanged("RemainingUnlocksToGetSpecial");
    OnPropertyChanged("RemainingUnlocksToGetSpecial2");
}
