// The reward popup's record: texts, the chest and title variants and the entries to show.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/rewards/RewardViewModel.h"
#include "platform/core/OrderedMap.h"
#include "ui/framework/UIPopupProperties.h"

class RewardPopupProperties : public Zelt::UI::UIPopupProperties {
public:
    using EntryPtr = std::shared_ptr<RewardViewModel::RewardData>;

    std::string title;
    std::string description;
    // Empty: no chest.
    std::string chestVisual;
    std::string titleVisual = "default";
    std::shared_ptr<std::vector<RewardViewModel::Entry>> items;
    std::shared_ptr<Platform::OrderedMap<std::string, EntryPtr>> currencies;
    bool autoOpen = false;
    // Called after the popup has disappeared.
    std::function<void()> onClose;
    ZELT_UI_PROPERTIES(RewardPopupProperties, Zelt::UI::UIPopupProperties, title, description, chestVisual,
                       titleVisual, items, currencies, autoOpen, onClose)
};
