/*
 * Composes a label's text from a bound property that holds either one reward entry or a list of
 * them. Enabling the component and a change of that property both lead to UpdateText, which reads
 * the value afresh and rebuilds the whole string.
 */
#include "ui/shop/ShopRewardText.h"

#include <memory>
#include <string>
#include <utility>

#include "meta/rewards/RewardViewModel.h"
#include "platform/ui/Text.h"
#include "shell/constants/NumberExtensions.h"
#include "ui/binding/UIListBinder.h"
#include "ui/views/UIHelper.h"

namespace {
using Reward = RewardViewModel::Entry;

// An empty result means there is nothing to show: the entry has no id or no reward behind it.
std::string Line(const Reward& reward) {
    if (reward.first.empty() || !reward.second) return "";
    return UIHelper::GetCurrencyRichText(reward.first) + " " + NumberExtensions::FormatString(reward.second->amount);
}
}  // namespace

void ShopRewardText::OnEnable() {
    UIBinderBase::OnEnable();
    UpdateText();
}

void ShopRewardText::ViewModelBaseOnPropertyChanged(Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs& e) {
    if (e.PropertyName == rewardsProperty.name) UpdateText();
}

void ShopRewardText::UpdateText() {
    if (!text) return;
    const Platform::Value bound = rewardsProperty.GetPropertyValue(viewModelBase);
    std::string composed;
    if (bound.Is<std::shared_ptr<Reward>>()) {
        if (auto reward = bound.As<std::shared_ptr<Reward>>()) composed = Line(*reward);
    } else if (bound.Is<std::shared_ptr<Zelt::UI::BindingList>>()) {
        if (auto list = bound.As<std::shared_ptr<Zelt::UI::BindingList>>()) {
            for (const Platform::Value& element : *list) {
                // Elements of another type are skipped, as are entries without text.
                if (!element.Is<std::shared_ptr<Reward>>()) continue;
                const std::string line = Line(*element.As<std::shared_ptr<Reward>>());
                if (line.empty()) continue;
                // The separator goes in only after earlier text, so a skipped first entry leaves
                // no leading spaces.
                composed += (composed.empty() ? "" : "  ") + line;
            }
        }
    }
    // Also written when nothing was composed, which clears the previous text.
    text->text(composed);
}
