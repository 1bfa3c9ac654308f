// Task sets in a test world: the task functions registered, a configuration of tasks of every
// kind, chains and sets, a fixed UTC clock, and one pass of the groups in the order the screens
// need (tasks, quest events, meta events, then the meta cleanup).
#pragma once

#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/WallClock.h"
#include "platform/ecs/Systems.h"
#include "tests/meta/MetaGameFixture.h"

class QuestEntity;

class TaskFixture : public MetaGameFixture {
public:
    // Tasks of every kind, chains of 3, -1, 0 and 1 links, and sets with a schedule, without one
    // and without chests.
    static const char* const Configuration;

protected:
    void SetUp() override;
    void TearDown() override;

    void Pass();
    // Passes on 1/60 s frames until `seconds` of game time went by.
    void PassFor(float seconds);
    void SetNow(const Platform::DateTime& utc) { wallClock->SetUtcNowTicks(utc.Ticks()); }
    static QuestEntity* TaskOf(const std::string& setId, const std::string& taskId);
    static QuestEntity* Task(const std::string& taskId);

    std::shared_ptr<Platform::ManualWallClock> wallClock;
    std::unique_ptr<Platform::ScopedWallClock> clockScope;
    std::unique_ptr<Platform::Ecs::Systems> systems;
};
