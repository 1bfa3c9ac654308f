// The trackers that move a task's current value toward its goal when the matching game event
// happens, one system per kind of task, and the feature that runs them in order. Progress is
// written only through ReplaceTask, so the task's listeners hear of it; no tracker passes the goal.
#pragma once

#include <memory>
#include <vector>

#include "platform/ecs/Collector.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"
#include "world/game/GameEntity.h"
#include "world/meta/MetaEntity.h"
#include "world/quest/QuestEntity.h"

class Contexts;

// +1 for every level-up task in each pass in which the player level changed.
class LevelUpTaskTrackerSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    explicit LevelUpTaskTrackerSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

protected:
    bool Filter(MetaEntity&) override { return true; }
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    Platform::Ecs::Group& tasks_;
};

// Reach-level tasks show the present level (up to the goal) when the level changes or a new
// reach-level task appears.
class ReachLevelTaskTrackerSystem : public Platform::Ecs::IInitializeSystem,
                                    public Platform::Ecs::IExecuteSystem,
                                    public Platform::Ecs::ITearDownSystem {
public:
    explicit ReachLevelTaskTrackerSystem(Contexts& contexts);
    void Initialize() override;
    void Execute() override;
    void TearDown() override;

private:
    Contexts& contexts_;
    Platform::Ecs::Group* tasks_ = nullptr;
    std::unique_ptr<Platform::Ecs::Collector> levelCollector_;
    std::unique_ptr<Platform::Ecs::Collector> taskCollector_;
};

// Earn tasks of a currency take what CurrencyAdded counted since the last meta cleanup.
class EarnCurrencyTaskTrackerSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    explicit EarnCurrencyTaskTrackerSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

protected:
    bool Filter(MetaEntity& entity) override { return entity.hasCurrencyAdded(); }
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    Platform::Ecs::Group& tasks_;
};

// Spend tasks of a currency take what CurrencyRemoved counted since the last meta cleanup.
class SpendCurrencyTaskTrackerSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    explicit SpendCurrencyTaskTrackerSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

protected:
    bool Filter(MetaEntity& entity) override { return entity.hasCurrencyRemoved(); }
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    Platform::Ecs::Group& tasks_;
};

// +1 for every open-game task in each pass in which a level game state was entered.
class OpenGameTaskTrackerSystem : public Platform::Ecs::ReactiveSystem<GameEntity> {
public:
    explicit OpenGameTaskTrackerSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    bool Filter(GameEntity& entity) override { return entity.isOnEnteredGameState() && entity.isLevelGameState(); }
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    Platform::Ecs::Group& tasks_;
};

// Login tasks count one more day when checked on a later UTC date than their last login.
class LoginTaskTrackerSystem : public Platform::Ecs::IInitializeSystem,
                               public Platform::Ecs::IExecuteSystem,
                               public Platform::Ecs::ITearDownSystem {
public:
    explicit LoginTaskTrackerSystem(Contexts& contexts);
    void Initialize() override;
    void Execute() override;
    void TearDown() override;

private:
    Contexts& contexts_;
    Platform::Ecs::Group* tasks_ = nullptr;
    std::unique_ptr<Platform::Ecs::Collector> gameCollector_;
    std::unique_ptr<Platform::Ecs::Collector> taskCollector_;
};

class TaskTrackerSystems final : public Platform::Ecs::Feature {
public:
    explicit TaskTrackerSystems(Contexts& contexts);
};
