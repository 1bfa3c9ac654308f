/*
 * Turns a product entity into the values its card binds to. Initialize resolves the argument to
 * one configuration record, copies what the card shows, raises a change for each copy and then has
 * UpdateRewards build the reward list and its first entry from the same record.
 */
#include "ui/shop/ShopProductViewModel.h"

#include <algorithm>
#include <utility>

#include "meta/rewards/RewardViewModel.h"
#include "meta/shop/ShopExtensions.h"
#include "shell/config/ConfigManager.h"
#include "ui/shop/ShopViewHelpers.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/EntityValue.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaEntity.h"

using namespace ShopViewHelpers;
using Zelt::UI::BindingList;

void ShopProductViewModel::Initialize(const Platform::Value& arg) {
    ConfigEntity* cfg = UnboxEntity<ConfigEntity>(arg);
    if (MetaEntity* meta = UnboxEntity<MetaEntity>(arg)) {
        metaEntity_.Set(meta);
        // A Meta entity only leads to the record named by its unique id. Without an id or a
        // matching record the card keeps its defaults and its reward list stays null.
        if (!meta->hasUniqueId() || !ConfigManager::HasConfig(meta->uniqueId()->id)) return;
        cfg = ConfigManager::GetConfig(meta->uniqueId()->id);
    }
    if (!cfg) return;
    // Set before UpdateRewards runs, since that method reads the record from this field.
    configEntity_ = cfg;
    id_ = cfg->uniqueId()->id;
    name_ = cfg->hasInfo() ? cfg->info()->name : "";
    description_ = cfg->hasInfo() ? cfg->info()->description : "";
    type_ = cfg->hasCurrencyShopProductConfig() ? PurchaseType::Currency : PurchaseType::None;
    isTimed_ = cfg->hasTimedShopProductConfig();
    for (const char* name : {"Id", "Name", "Description", "Type", "IsTimed"}) OnPropertyChanged(name);
    UpdateRewards();
}

void ShopProductViewModel::UpdateRewards() {
    // The same list object is refilled, so a holder of the handle sees the new content.
    if (rewards_) rewards_->clear();
    else rewards_ = std::make_shared<BindingList>();
    if (configEntity_ && configEntity_->hasShopProductConfig()) {
        auto rewards = ShopExtensions::GetProductRewards(*configEntity_);
        if (rewards && rewards->allRewards) {
            for (const RewardViewModel::Entry& entry : *rewards->allRewards) {
                if (std::find(filterOutRewards.begin(), filterOutRewards.end(), entry.first) != filterOutRewards.end()) continue;
                rewards_->push_back(Platform::Value::Object(std::make_shared<RewardViewModel::Entry>(entry)));
            }
        }
    }
    OnPropertyChanged("Rewards");
    // With no rewards left, an empty entry stands in for the first one, so a bound ShopRewardText
    // still finds the type it expects and shows nothing.
    firstReward_ = rewards_->empty() ? Platform::Value::Object(std::make_shared<RewardViewModel::Entry>())
                                     : rewards_->front();
    OnPropertyChanged("FirstReward");
}
