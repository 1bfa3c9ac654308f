// The meta-game's screens and templates built by code: the currency panel with its counters,
// the flight targets, the reward popup with its chest and entry row, and the flight templates.
#pragma once

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

class CurrencyPanel;
class RewardPopup;

namespace MetaLayouts {

inline constexpr const char* RewardEntryTemplate = "Prefabs/UI/RewardEntry";

// The coin templates of every currency, the text flights and the reward entry row.
void RegisterTemplates();

CurrencyPanel* BuildCurrencyPanel(Platform::Transform* parent);
RewardPopup* BuildRewardPopup(Platform::Transform* parent);
// Targets for the currencies that have no counter on the panel, along the top of the screen.
Platform::GameObject* BuildFlightTargets(Platform::Transform* canvas);

}  // namespace MetaLayouts
