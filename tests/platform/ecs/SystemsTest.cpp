#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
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

namespace {

// Logs each run's entities (their positions) under its name; on its first run it may act.
class PositionProbe : public ReactiveSystem<TestEntity> {
public:
    using ReactiveSystem<TestEntity>::Execute;
    PositionProbe(TestContext& context, std::string name, std::vector<std::string>& log,
                  std::function<void()> onFirstRun = {})
        : ReactiveSystem(context, PositionMatcher().Added()),
          name_(std::move(name)),
          log_(log),
          onFirstRun_(std::move(onFirstRun)) {}

protected:
    bool Filter(TestEntity& e) override { return e.hasPosition(); }
    void Execute(std::vector<TestEntity*>& entities) override {
        std::string line = name_;
        for (TestEntity* e : entities) line += " " + std::to_string(e->position().x);
        log_.push_back(line);
        if (auto act = std::exchange(onFirstRun_, {})) act();
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
    std::function<void()> onFirstRun_;
};

// Does what the test queued for the pass, in its place in the list.
struct DuringPass : IExecuteSystem {
    std::function<void()>& next;
    explicit DuringPass(std::function<void()>& n) : next(n) {}
    void Execute() override {
        if (auto act = std::exchange(next, {})) act();
    }
};

}  // namespace

// A list skips reactive children whose collectors stay empty; each must still run in the pass in
// which its entities appear: gathered before the pass, by a system before it in the same pass, or
// by itself (then in the next pass), and a system before the gathering one runs in the next pass.
TEST(Systems, SkippedReactiveChildRunsAsSoonAsItHasEntities) {
    TestContext context;
    TestContext other;
    std::vector<std::string> log;
    std::function<void()> during;
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    TestEntity* elsewhere = other.CreateEntity();
    Systems root;
    root.Add(std::make_unique<PositionProbe>(context, "early", log))
        .Add(std::make_unique<DuringPass>(during))
        .Add(std::make_unique<PositionProbe>(context, "late", log, [&] { b->AddPosition(9); }));
    struct Pass {
        std::function<void()> before, inside;
    };
    const Pass passes[] = {
        {{}, {}},
        {{}, [&] { a->AddPosition(1); }},
        {{}, {}},
        {{}, {}},
        {[&] { a->ReplacePosition(2); }, {}},
        {[&] { elsewhere->AddPosition(3); }, {}},
        {{}, [&] { a->ReplacePosition(4); }},
        {{}, {}},
    };
    int number = 0;
    for (const Pass& pass : passes) {
        if (pass.before) pass.before();
        during = pass.inside;
        log.push_back("pass " + std::to_string(++number));
        root.Execute();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"pass 1", "pass 2", "late 1", "pass 3", "early 1 9", "late 9", "pass 4",
                                             "pass 5", "early 2", "late 2", "pass 6", "pass 7", "late 4", "pass 8",
                                             "early 4"}));
}

// A list of reactive children only skips whole passes; it must not skip one after a child gathered
// for itself, nor the first pass of a child whose collector gathered before the list took it.
TEST(Systems, ListOfReactiveChildrenSkipsOnlyPassesInWhichNothingWasGathered) {
    TestContext game;
    TestContext meta;
    std::vector<std::string> log;
    TestEntity* g = game.CreateEntity();
    TestEntity* m1 = meta.CreateEntity();
    TestEntity* m2 = meta.CreateEntity();
    Systems root;
    auto list = std::make_unique<Feature>("reactive");
    Feature* reactive = list.get();
    reactive->Add(std::make_unique<PositionProbe>(game, "g", log))
        .Add(std::make_unique<PositionProbe>(meta, "m", log, [&] { m2->AddPosition(7); }));
    root.Add(std::move(list));
    auto late = std::make_unique<PositionProbe>(game, "late", log);
    const std::vector<std::function<void()>> beforePass = {
        {},
        [&] { m1->AddPosition(1); },
        {},
        {},
        [&] { g->AddPosition(2); },
        [&] { g->ReplacePosition(5); },  // gathered by the late probe too, before it joins
        [&] { reactive->Add(std::move(late)); },
        {},
    };
    int number = 0;
    for (const auto& before : beforePass) {
        if (before) before();
        log.push_back("pass " + std::to_string(++number));
        root.Execute();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"pass 1", "pass 2", "m 1", "pass 3", "m 7", "pass 4", "pass 5", "g 2",
                                             "pass 6", "g 5", "pass 7", "late 5", "pass 8"}));
}

namespace {

// Removes Position from its group's members and logs them, as a generated cleanup system does.
class PositionCleanup : public ICleanupSystem {
public:
    PositionCleanup(TestContext& context, std::string name, std::vector<std::string>& log)
        : group_(&context.GetGroup(PositionMatcher())), name_(std::move(name)), log_(log) {}
    void Cleanup() override {
        std::string line = name_;
        for (TestEntity* e : group_->GetEntities<TestEntity>()) {
            line += " " + std::to_string(e->position().x);
            e->RemoveComponent(Index::Position);
        }
        log_.push_back(line);
    }
    const Group* CleanupGroup() const override { return group_; }

private:
    Group* group_;
    std::string name_;
    std::vector<std::string>& log_;
};

struct CleanupAction : ICleanupSystem {
    std::function<void()>& action;
    explicit CleanupAction(std::function<void()>& a) : action(a) {}
    void Cleanup() override {
        if (action) action();
    }
};

}  // namespace

// A cleanup child with an empty group is skipped, but it runs in every pass in which its group has
// members when its turn comes, also members that an earlier child of the same pass added. The
// first list holds only such children and skips whole passes; the second also holds one without a
// group, which runs every pass, and is the one that fills the group of the child after it.
TEST(Systems, CleanupSkipsAChildOnlyWhileItsGroupIsEmptyAtItsTurn) {
    TestContext context;
    TestContext other;
    std::vector<std::string> log;
    std::function<void()> during;
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    TestEntity* elsewhere = other.CreateEntity();
    Systems root;
    auto grouped = std::make_unique<Feature>("grouped");
    grouped->Add(std::make_unique<PositionCleanup>(context, "first", log))
        .Add(std::make_unique<PositionCleanup>(other, "other", log));
    auto mixed = std::make_unique<Feature>("mixed");
    mixed->Add(std::make_unique<CleanupAction>(during)).Add(std::make_unique<PositionCleanup>(context, "second", log));
    root.Add(std::move(grouped)).Add(std::move(mixed));
    struct Pass {
        std::function<void()> before, inside;
    };
    const Pass passes[] = {
        {{}, {}},
        {[&] { a->AddPosition(1); }, {}},
        {{}, {}},
        {{}, [&] { b->AddPosition(2); }},
        {[&] { a->AddPosition(3); }, [&] { b->AddPosition(4); }},
        {[&] { elsewhere->AddPosition(5); }, {}},
        {[&] { b->AddPosition(6); }, [&] { a->AddPosition(7); }},
        {{}, {}},
    };
    int number = 0;
    for (const Pass& pass : passes) {
        if (pass.before) pass.before();
        during = pass.inside;
        log.push_back("pass " + std::to_string(++number));
        root.Cleanup();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"pass 1", "pass 2", "first 1", "pass 3", "pass 4", "second 2", "pass 5",
                                             "first 3", "second 4", "pass 6", "other 5", "pass 7", "first 6",
                                             "second 7", "pass 8"}));
}
