// The daily rewards' state rules: unlock at a level, the day advance, and the day and chest
// claims. Nothing in the frame loop builds the feature and nothing raises the day advance.
#pragma once

#include <vector>

#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"
#include "world/meta/MetaEntity.h"

class Contexts;
class ConfigContext;
class MetaContext;

// Creates DailyReward once the level reaches unlockLevel.
class UnlockDailyRewardSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    explicit UnlockDailyRewardSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

protected:
    bool Filter(MetaEntity&) override;
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    MetaContext& meta_;
    ConfigContext& config_;
};

// Opens the next day once today's reward is claimed and the UTC date has moved on.
class DailyRewardSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    explicit DailyRewardSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

protected:
    bool Filter(MetaEntity&) override { return true; }
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    MetaContext& meta_;
};

// Grants every unclaimed day up to dayIndex, each with its own seed.
class ClaimDailyRewardSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    explicit ClaimDailyRewardSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

protected:
    bool Filter(MetaEntity&) override { return true; }
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    MetaContext& meta_;
    ConfigContext& config_;
};

// Grants every reached and unclaimed chest, each with its own seed.
class ClaimDailyRewardChestSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    explicit ClaimDailyRewardChestSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

protected:
    bool Filter(MetaEntity&) override { return true; }
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    MetaContext& meta_;
    ConfigContext& config_;
};

class DailyRewardSystems final : public Platform::Ecs::Feature {
public:
    explicit DailyRewardSystems(Contexts& contexts);
};
