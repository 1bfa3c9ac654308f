// Turns executed reward scripts into a reward summary: what the granting functions recorded in
// the evaluation context's return data, folded per currency, item and task set.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "meta/rewards/RewardViewModel.h"
#include "platform/core/OrderedMap.h"
#include "shell/analytics/RewardResult.h"
#include "world/config/ItemRarity.h"

namespace Zelt::Framework::Utils::ZeltScript {
class FunctionData;
}
class MetaEntity;

struct RewardHelper {
    using Entry = RewardViewModel::Entry;
    using EntryPtr = std::shared_ptr<RewardViewModel::RewardData>;

    // One item of the "items" bucket.
    struct ItemGrant {
        std::string id;
        ItemRarity rarity = ItemRarity::Common;
        MetaEntity* entity = nullptr;
    };
    using CurrencyBucket = Platform::OrderedMap<std::string, double>;
    using ItemBucket = std::vector<ItemGrant>;
    using PointsBucket = Platform::OrderedMap<std::string, double>;
    using BlueprintBucket = std::vector<std::string>;

    static constexpr const char* CurrenciesKey = "currencies";
    static constexpr const char* ItemsKey = "items";
    static constexpr const char* TaskSetPointKey = "task_set_point";
    static constexpr const char* RandomBlueprintsKey = "random_blueprints";

    // The summary of one or more executed contexts.
    class RewardData {
    public:
        // One entry per currency; later grants add into it. None until the first currency.
        std::shared_ptr<Platform::OrderedMap<std::string, EntryPtr>> currencies;
        std::shared_ptr<std::vector<Entry>> items;
        std::shared_ptr<Platform::OrderedMap<std::string, double>> taskSetPoints;
        // Every grant in folding order; a currency's first element is the shared entry above
        // (the running sum), each later grant of it an element of its own amount.
        std::shared_ptr<std::vector<Entry>> allRewards;
        // Per id: currency amounts summed, 1 per item.
        Platform::OrderedMap<std::string, double> totalDict;

        // A currency or an item; task-set points alone do not count.
        bool HasAnyReward() const;
    };

    // Folds one context into the summary (a new one when null) and returns it; a null context
    // gives the summary back unchanged. Points for a task set folded again replace the earlier.
    static std::shared_ptr<RewardData> GetRewardData(Zelt::Framework::Utils::ZeltScript::FunctionData* functionData,
                                                     std::shared_ptr<RewardData> rewardData = nullptr);
};

