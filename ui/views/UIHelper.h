// One call from executed reward scripts to the reward popup, and the rich-text form of a
// currency for prices and labels.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/rewards/RewardHelper.h"

namespace Zelt::Framework::Utils::ZeltScript {
class FunctionData;
}
class RewardPopupProperties;

struct UIHelper {
    using Edit = std::function<std::shared_ptr<RewardPopupProperties>(std::shared_ptr<RewardPopupProperties>)>;

    // Folds the contexts into one summary; when it holds a currency or an item, creates its
    // paused coin flights and queues "reward_popup" (the caller's edit runs last). A popup that
    // is already showing a reward keeps it: the next one opens when it has closed.
    static std::shared_ptr<RewardHelper::RewardData> ShowRewardPopup(
        const std::string& chestId, const std::vector<Zelt::Framework::Utils::ZeltScript::FunctionData*>& functionData,
        Edit edit = {});
    // The inline-sprite tag of the currency's text sprite.
    static std::string GetCurrencyRichText(const std::string& currencyId);
    // "{0} {1}": the rich text and the amount as general decimal text.
    static std::string FormatCurrency(const std::string& currencyId, double amount);
};
