// The screens of the daily rewards, the player level and the task sets, built by code: the
// daily-reward and level-up popups, the task screens' templates (no popup shows them), the
// trophy flight and its target.
#pragma once

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

class DailyRewardPopup;
class FlyingObjectModule;
class LevelUpPopup;

namespace ProgressionLayouts {

inline constexpr const char* DayCellTemplate = "Prefabs/UI/DailyReward/Day";
inline constexpr const char* WeekEndCellTemplate = "Prefabs/UI/DailyReward/WeekEnd";
inline constexpr const char* ChestCellTemplate = "Prefabs/UI/DailyReward/Chest";
inline constexpr const char* RewardLineTemplate = "Prefabs/UI/DailyReward/RewardLine";
inline constexpr const char* TaskSetTemplate = "Prefabs/UI/Tasks/TaskSet";
inline constexpr const char* TaskTemplate = "Prefabs/UI/Tasks/Task";
inline constexpr const char* TaskChestTemplate = "Prefabs/UI/Tasks/TaskChest";
inline constexpr const char* TrophyTemplate = "Prefabs/UI/FlyingObjects/Trophy";

// The cell, chest, task and trophy templates.
void RegisterTemplates();

DailyRewardPopup* BuildDailyReward(Platform::Transform* parent);
LevelUpPopup* BuildLevelUp(Platform::Transform* parent);
// The trophies' target at the top of the screen: a trophy badge shown while trophies fly to it.
Platform::GameObject* BuildTrophyTarget(Platform::Transform* canvas, FlyingObjectModule* module);

}  // namespace ProgressionLayouts
