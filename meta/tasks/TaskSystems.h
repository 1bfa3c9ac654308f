// The life cycle of task sets: unlocking at a level, the expiry timer and the recreation of
// expired sets, chest claims, task completion, then the trackers. Nothing in the frame loop
// builds it; tests drive it (then the quest and meta event systems, then the meta cleanup).
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"
#include "world/meta/MetaEntity.h"
#include "world/quest/QuestEntity.h"

class Contexts;
class MetaContext;
class RewardPass;

// Creates every configured set that is not live and whose unlockLevel the level reached.
class UnlockTaskSetsSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    explicit UnlockTaskSetsSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

protected:
    bool Filter(MetaEntity&) override { return true; }
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    Contexts& contexts_;
};

// About once a second of game time, flags the sets whose expiry has passed.
class TaskSetTimerSystem : public Platform::Ecs::IInitializeSystem, public Platform::Ecs::IExecuteSystem {
public:
    explicit TaskSetTimerSystem(Contexts& contexts);
    void Initialize() override;
    void Execute() override;

private:
    Contexts& contexts_;
    Platform::Ecs::Group* sets_ = nullptr;
    float timer_ = 0;
};

// An expired set is destroyed with its tasks and created anew; a live one whose schedule now
// resets more than a minute earlier takes the earlier expiry.
class RefreshTaskSetSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    explicit RefreshTaskSetSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

protected:
    bool Filter(MetaEntity&) override { return true; }
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    Contexts& contexts_;
};

// Grants the requested chest of a set, with the chest seed when the set expires.
class ClaimTaskSetRewardSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    explicit ClaimTaskSetRewardSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

protected:
    bool Filter(MetaEntity& entity) override { return entity.hasTaskProgression(); }
    void Execute(std::vector<MetaEntity*>& entities) override;
};

// Completes requested tasks that reached their goal: reward, trophies, analytics, and the next
// link of a chain or the completed flag.
class CompleteTaskSystem : public Platform::Ecs::ReactiveSystem<QuestEntity> {
public:
    static constexpr const char* TrophyAsset = "Prefabs/UI/FlyingObjects/Trophy";
    static constexpr const char* TrophyTarget = "TrophyTarget";
    // Trophies shown for one set's points at most.
    static constexpr double MaxTrophies = 12;

    explicit CompleteTaskSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<QuestEntity>::Execute;

    // The trophies that `points` of a set are shown as: ceil(min(points, 12)), none for 0 or less.
    static int TrophyCount(double points);
    // The trophies of every set's points folded into `pass` so far, from `viewportPosition`.
    static void FlyTrophies(const RewardPass& pass, Platform::float2 viewportPosition);

protected:
    bool Filter(QuestEntity&) override { return true; }
    void Execute(std::vector<QuestEntity*>& entities) override;
};

class TaskSystems final : public Platform::Ecs::Feature {
public:
    explicit TaskSystems(Contexts& contexts);
};
