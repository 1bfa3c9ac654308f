#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EcsFixture.h"
#include "platform/ecs/Systems.h"

using namespace EcsTest;

namespace {

// Hands each run's entities (their positions) to a log; passes entities that still have Position.
class PositionSystem : public ReactiveSystem<TestEntity> {
public:
    using ReactiveSystem<TestEntity>::Execute;
    PositionSystem(TestContext& context, std::vector<std::vector<int>>& runs, bool throwing = false)
        : ReactiveSystem(context, PositionMatcher().Added()), runs_(runs), throwing_(throwing) {}

protected:
    bool Filter(TestEntity& e) override { return e.hasPosition(); }
    void Execute(std::vector<TestEntity*>& entities) override {
        std::vector<int> xs;
        for (TestEntity* e : entities) {
            EXPECT_GE(e->retainCount(), 2) << "held while executed";
            xs.push_back(e->position().x);
        }
        runs_.push_back(xs);
        if (throwing_) throw std::runtime_error("listener failed");
    }

private:
    std::vector<std::vector<int>>& runs_;
    bool throwing_;
};

struct Step : IInitializeSystem, IExecuteSystem, ICleanupSystem, ITearDownSystem {
    std::string name;
    std::vector<std::string>& log;
    Step(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
    void Initialize() override { log.push_back("init " + name); }
    void Execute() override { log.push_back("exec " + name); }
    void Cleanup() override { log.push_back("clean " + name); }
    void TearDown() override { log.push_back("down " + name); }
};

struct OnlyExecute : IExecuteSystem {
    std::vector<std::string>& log;
    explicit OnlyExecute(std::vector<std::string>& l) : log(l) {}
    void Execute() override { log.push_back("exec only"); }
};

}  // namespace

TEST(ReactiveSystem, ExecutesGatheredEntitiesInOrderAfterFilteringAtRunTime) {
    TestContext context;
    std::vector<std::vector<int>> runs;
    PositionSystem system(context, runs);
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    TestEntity* c = context.CreateEntity();
    c->AddPosition(3);
    a->AddPosition(1);
    b->AddPosition(2);
    b->RemoveComponent(Index::Position);  // undone before the run: filtered out
    c->ReplacePosition(30);               // the value at run time, c keeps its place
    system.Execute();
    system.Execute();  // nothing new: Execute(entities) is not called
    EXPECT_EQ(runs, (std::vector<std::vector<int>>{{30, 1}}));
    EXPECT_EQ(a->retainCount(), 1);
    EXPECT_EQ(c->retainCount(), 1);
}

TEST(ReactiveSystem, LetsGoOfEntitiesWhenExecuteThrows) {
    TestContext context;
    std::vector<std::vector<int>> runs;
    PositionSystem system(context, runs, true);
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1);
    EXPECT_THROW(system.Execute(), std::runtime_error);
    EXPECT_EQ(e->retainCount(), 1);
    system.Execute();  // the collector was cleared before the throw
    EXPECT_EQ(runs.size(), 1u);
}

TEST(ReactiveSystem, ThrowingFilterKeepsTheGatheredEntitiesForTheNextRun) {
    struct Picky : ReactiveSystem<TestEntity> {
        using ReactiveSystem<TestEntity>::Execute;
        bool fail = true;
        int executed = 0;
        explicit Picky(TestContext& c) : ReactiveSystem(c, PositionMatcher().Added()) {}
        bool Filter(TestEntity& e) override {
            if (fail && e.position().x == 2) throw std::runtime_error("filter failed");
            return true;
        }
        void Execute(std::vector<TestEntity*>& entities) override { executed += static_cast<int>(entities.size()); }
    };
    TestContext context;
    Picky system(context);
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1);  // passes the filter before the failure
    context.CreateEntity()->AddPosition(2);
    EXPECT_THROW(system.Execute(), std::runtime_error);
    EXPECT_EQ(e->retainCount(), 2) << "the context and the collector; not the system";
    system.fail = false;
    system.Execute();  // both again, with no second retain of the first
    EXPECT_EQ(system.executed, 2);
    EXPECT_EQ(e->retainCount(), 1);
}

TEST(ReactiveSystem, DeactivateAndClearDropGatheredEntities) {
    TestContext context;
    std::vector<std::vector<int>> runs;
    PositionSystem system(context, runs);
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1);
    system.Clear();
    system.Execute();
    system.Deactivate();
    e->ReplacePosition(2);
    system.Execute();
    system.Activate();
    e->ReplacePosition(3);
    system.Execute();
    EXPECT_EQ(runs, (std::vector<std::vector<int>>{{3}}));
}

TEST(Systems, RunEveryPhaseInAddedOrderAcrossNestedFeatures) {
    std::vector<std::string> log;
    Feature root("root");
    auto inner = std::make_unique<Feature>("inner");
    inner->Add(std::make_unique<Step>("b", log)).Add(std::make_unique<OnlyExecute>(log));
    root.Add(std::make_unique<Step>("a", log)).Add(std::move(inner)).Add(std::make_unique<Step>("c", log));
    root.Add(nullptr);
    EXPECT_EQ(root.count(), 3);
    root.Initialize();
    root.Execute();
    root.Cleanup();
    root.TearDown();
    EXPECT_EQ(log, (std::vector<std::string>{"init a", "init b", "init c", "exec a", "exec b", "exec only", "exec c",
                                             "clean a", "clean b", "clean c", "down a", "down b", "down c"}));
}

TEST(Systems, ReactiveSwitchesReachNestedSystems) {
    TestContext context;
    std::vector<std::vector<int>> runs;
    Systems root;
    auto inner = std::make_unique<Feature>();
    inner->Add(std::make_unique<PositionSystem>(context, runs));
    root.Add(std::move(inner));
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1);
    root.ClearReactiveSystems();
    root.DeactivateReactiveSystems();
    e->ReplacePosition(2);
    root.Execute();
    root.ActivateReactiveSystems();
    e->ReplacePosition(3);
    root.Execute();
    EXPECT_EQ(runs, (std::vector<std::vector<int>>{{3}}));
}
