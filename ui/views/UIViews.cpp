/*
 * Defines the shortcut objects, binding each frame id to the record type its frame is shown with.
 * They are static objects of this unit, so static initializers elsewhere cannot count on them
 * being constructed yet.
 */
#include "ui/views/UIViews.h"

const UIViews::PanelShortcut<CurrencyPanelProperties> UIViews::Panel::Currency{"currency_panel"};
const UIViews::PopupShortcut<GenericPopupProperties> UIViews::Popup::Generic{"generic_popup"};
// The compiler checks the record type but not the id, so a mistyped id shows up only at run time.
const UIViews::PopupShortcut<ShopPopupProperties> UIViews::Popup::Shop{"shop_popup"};
// The plain base record is used for popups that take no fields of their own.
const UIViews::PopupShortcut<Zelt::UI::UIPopupProperties> UIViews::Popup::Settings{"settings_popup"};
const UIViews::PopupShortcut<LevelUpPopupProperties> UIViews::Popup::LevelUp{"level_up_popup"};
const UIViews::PopupShortcut<ShopConfirmationPopupProperties> UIViews::Popup::ShopConfirmation{"shop_confirmation_popup"};
const UIViews::PopupShortcut<RewardPopupProperties> UIViews::Popup::Reward{"reward_popup"};
const UIViews::PopupShortcut<Zelt::UI::UIPopupProperties> UIViews::Popup::DailyReward{"daily_reward_popup"};
const UIViews::PopupShortcut<Zelt::UI::UIPopupProperties> UIViews::Popup::Main{"main_popup"};
const UIViews::PopupShortcut<Zelt::UI::UIPopupProperties> UIViews::Popup::Gameover{"gameover_popup"};
const UIViews::PopupShortcut<Zelt::UI::UIPopupProperties> UIViews::Popup::Ingame{"ingame_popup"};
const UIViews::PopupShortcut<Zelt::UI::UIPopupProperties> UIViews::Popup::Revive{"revive_popup"};
