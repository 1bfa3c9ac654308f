// The game's frame ids and their shortcuts; every screen is shown and hidden through these.
#pragma once

#include "ui/framework/UIPanelProperties.h"
#include "ui/framework/UIPopupProperties.h"
#include "ui/framework/UIShortcut.h"
#include "ui/views/CurrencyPanelProperties.h"
#include "ui/views/GenericPopupProperties.h"
#include "ui/views/LevelUpPopupProperties.h"
#include "ui/views/RewardPopupProperties.h"
#include "ui/views/ShopConfirmationPopupProperties.h"
#include "ui/views/ShopPopupProperties.h"

// Gives each frame a typed, named access point, so a call reads like UIViews::Popup::Shop.Show.
// The template argument fixes the record that an edit receives and returns. The members are only
// declared here and get their ids in UIViews.cpp, so a new frame needs a line in both places with
// the same record type.
struct UIViews {
    // Also gives callers the nested Edit type, which ShowRewardPopup uses to hold its setup before
    // queueing it.
    template <typename T>
    using PopupShortcut = Zelt::UI::UIPopupShortcut<T>;
    template <typename T>
    using PanelShortcut = Zelt::UI::UIPanelShortcut<T>;
    using UIPopupProperties = Zelt::UI::UIPopupProperties;

    struct Panel {
        // Inside Panel this name hides the Currency enum of the panel's counters.
        static const PanelShortcut<CurrencyPanelProperties> Currency;
    };
    struct Popup {
        static const PopupShortcut<GenericPopupProperties> Generic;
        static const PopupShortcut<ShopPopupProperties> Shop;
        static const PopupShortcut<UIPopupProperties> Settings;
        static const PopupShortcut<LevelUpPopupProperties> LevelUp;
        static const PopupShortcut<ShopConfirmationPopupProperties> ShopConfirmation;
        static const PopupShortcut<RewardPopupProperties> Reward;
        static const PopupShortcut<UIPopupProperties> DailyReward;
        static const PopupShortcut<UIPopupProperties> Main;
        static const PopupShortcut<UIPopupProperties> Gameover;
        static const PopupShortcut<UIPopupProperties> Ingame;
        static const PopupShortcut<UIPopupProperties> Revive;
    };
};
