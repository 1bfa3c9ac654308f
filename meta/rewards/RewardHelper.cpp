/*
 * Folds the return data of one script context into a summary, bucket by bucket: currencies, items,
 * task-set points, then blueprint marks. The summary is changed in place, so passing the same one
 * again accumulates several contexts. The containers of single kinds are created at their first
 * grant, which is why readers must test them for null.
 */
#include "meta/rewards/RewardHelper.h"

#include "framework/script/FunctionData.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;

bool RewardHelper::RewardData::HasAnyReward() const {
    return (currencies && !currencies->Empty()) || (items && !items->empty());
}

std::shared_ptr<RewardHelper::RewardData> RewardHelper::GetRewardData(FunctionData* context,
                                                                      std::shared_ptr<RewardData> summary) {
    using RewardEntry = RewardViewModel::RewardData;
    if (!summary) summary = std::make_shared<RewardData>();
    // Created even for a null context, so allRewards is not null in a returned summary.
    if (!summary->allRewards) summary->allRewards = std::make_shared<std::vector<Entry>>();
    if (!context) return summary;

    auto currencies = context->GetReturnData<CurrencyBucket>(CurrenciesKey);
    if (!currencies->Empty()) {
        if (!summary->currencies) summary->currencies = std::make_shared<Platform::OrderedMap<std::string, EntryPtr>>();
        for (const auto& [id, amount] : *currencies) {
            auto entry = std::make_shared<RewardEntry>(amount);
            if (EntryPtr* existing = summary->currencies->Find(id)) {
                (*existing)->amount += amount;
            } else {
                // The map and allRewards share this entry, so later additions show in both. Grants
                // of 50 and then 30 leave 80 in the map, while allRewards holds the shared 80 and
                // a separate 30; totalDict gives 80.
                summary->currencies->Set(id, entry);
            }
            summary->totalDict.GetOrAdd(id) += amount;
            summary->allRewards->emplace_back(id, entry);
        }
    }

    auto items = context->GetReturnData<ItemBucket>(ItemsKey);
    if (!items->empty()) {
        if (!summary->items) summary->items = std::make_shared<std::vector<Entry>>();
        for (const ItemGrant& item : *items) {
            // An existing entity takes precedence; the rarity is used when the grant has none.
            // Either way the entry's amount stays 0.
            auto entry = item.entity ? std::make_shared<RewardEntry>(item.entity) : std::make_shared<RewardEntry>(item.rarity);
            summary->items->emplace_back(item.id, entry);
            summary->allRewards->emplace_back(item.id, entry);
            // Items are counted by id, so two of the same id give 2 here but stay two entries in
            // the lists.
            summary->totalDict.GetOrAdd(item.id) += 1;
        }
    }

    auto points = context->GetReturnData<PointsBucket>(TaskSetPointKey);
    if (!points->Empty()) {
        if (!summary->taskSetPoints) summary->taskSetPoints = std::make_shared<Platform::OrderedMap<std::string, double>>();
        for (const auto& [id, value] : *points) {
            // Set replaces the value, while allRewards gains an element each time; totalDict gets
            // no points.
            summary->taskSetPoints->Set(id, value);
            summary->allRewards->emplace_back(id, std::make_shared<RewardEntry>(value));
        }
    }

    auto blueprints = context->GetReturnData<BlueprintBucket>(RandomBlueprintsKey);
    if (summary->currencies) {
        // Runs after the currencies so that those of this context are found. The mark goes on the
        // shared entry; an id without a currency entry is ignored.
        for (const std::string& id : *blueprints)
            if (EntryPtr* entry = summary->currencies->Find(id)) (*entry)->randomBlueprint = true;
    }
    return summary;
}
