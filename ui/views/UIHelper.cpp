/*
 * Links executed reward scripts to the reward popup and writes currencies as rich text.
 * ShowRewardPopup gathers the rewards, starts their flights, queues the popup and hands the
 * summary back to the caller.
 */
#include "ui/views/UIHelper.h"

#include "framework/script/FunctionData.h"
#include "platform/core/Value.h"
#include "shell/config/ConfigManager.h"
#include "ui/flyers/FlyingObjectHelper.h"
#include "ui/framework/UIShortcut.h"
#include "ui/views/RewardPopupProperties.h"
#include "ui/views/UIViews.h"
#include "world/config/ConfigEntity.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;

std::shared_ptr<RewardHelper::RewardData> UIHelper::ShowRewardPopup(const std::string& chestId,
                                                                    const std::vector<FunctionData*>& functionData,
                                                                    Edit edit) {
    auto summary = std::make_shared<RewardHelper::RewardData>();
    // Each call receives the summary so far and its result replaces it, so the contexts add up in
    // list order.
    for (FunctionData* context : functionData) summary = RewardHelper::GetRewardData(context, summary);
    // Without rewards neither flights nor a popup are created, and the caller can test the
    // returned summary.
    if (!summary->HasAnyReward()) return summary;
    FlyingObjectHelper::CreateFlyingObjects(summary);
    // The queued edit may run after this method returns, so it owns a copy. The copy is shallow:
    // items and currencies remain shared with the returned summary.
    RewardHelper::RewardData shown = *summary;
    UIViews::PopupShortcut<RewardPopupProperties>::Edit setup =
        [chestId, shown, edit](std::shared_ptr<RewardPopupProperties> record) {
            record->chestVisual = chestId;
            record->currencies = shown.currencies;
            record->items = shown.items;
            record->title = "";
            record->description = "";
            record->autoOpen = true;
            // The caller's edit sees the filled record and can override any field, even autoOpen,
            // or return another record.
            return edit ? edit(record) : record;
        };
    UIViews::Popup::Reward.Queue(setup);
    return summary;
}

std::string UIHelper::GetCurrencyRichText(const std::string& currencyId) {
    ConfigEntity* config = ConfigManager::GetConfig(currencyId);
    // An unknown currency still yields a tag, with an empty sprite name.
    const std::string sprite = config && config->hasCurrencyConfig() ? config->currencyConfig()->textSprite : "";
    return "<sprite name=\"" + sprite + "\">";
}

std::string UIHelper::FormatCurrency(const std::string& currencyId, double amount) {
    return GetCurrencyRichText(currencyId) + " " + Platform::FormatDouble(amount);
}
