// Game change events: order of the feature (priority 0 before priority 1), filters at run time,
// and how the cleanup step of the same frame interacts with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/cleanup/GameCleanupSystems.h"
#include "world/contexts/Contexts.h"
#include "world/events/GameEventSystems.h"

namespace {

using Log = std::vector<std::string>;

// Writes a line to a shared log for each listener call and compares the log as a whole, so order,
// number and values of calls are all checked. Changes to entities are gathered by the event
// systems and delivered when events.Execute() runs, to listeners that are themselves stored in
// components. The cleanup then clears the tapped flag and destroys entities marked as destroyed.
// Most tests call Frame for both steps; some run a first frame and clear the log so that setup
// changes do not count.
struct ElementView : IPositionListener,
                     IScaleListener,
                     IDestroyedListener,
                     IDraggingListener,
                     IDraggingRemovedListener,
                     ITappedListener,
                     ITimerListener,
                     IAnyTapHelperListener {
    Log* log;
    explicit ElementView(Log* l) : log(l) {}
    void OnPosition(GameEntity*, const Platform::float3& v) override { log->push_back("Position " + std::to_string(int(v.x))); }
    void OnScale(GameEntity*, const Platform::float3&) override { log->push_back("Scale"); }
    void OnDestroyed(GameEntity*) override { log->push_back("Destroyed"); }
    void OnDragging(GameEntity*, const Platform::float2&, const Platform::float2&) override { log->push_back("Dragging"); }
    void OnDraggingRemoved(GameEntity*) override { log->push_back("DraggingRemoved"); }
    void OnTapped(GameEntity*) override { log->push_back("Tapped"); }
    void OnTimer(GameEntity*, const std::shared_ptr<Platform::OrderedMap<std::string, std::shared_ptr<TimerData>>>& active,
                 const std::shared_ptr<Platform::OrderedMap<std::string, std::shared_ptr<TimerData>>>&) override {
        // The size is logged before the insertion, so the log shows the map as it was delivered.
        log->push_back("Timer " + std::to_string(active->Count()));
        active->Set("added-by-listener", std::make_shared<TimerData>());
    }
    void OnAnyTapHelper(GameEntity* e, float) override {
        log->push_back("AnyTapHelper " + std::to_string(e->creationIndex()));
    }
};

class GameEvents : public ::testing::Test {
protected:
    Contexts contexts;
    GameContext& game = *contexts.game;
    // Declared after contexts, which it is built from, and therefore also destroyed before it. The
    // same holds for cleanup.
    GameEventSystems events{contexts};
    GameCleanupSystems cleanup{contexts};
    Log log;
    ElementView view{&log};

    // Events must run first. The other way round, the cleanup would clear flags and destroy
    // entities before their listeners heard of it.
    void Frame() {
        events.Execute();
        cleanup.Cleanup();
    }
};

TEST_F(GameEvents, PriorityZeroEventsComeBeforePriorityOne) {
    GameEntity* e = game.CreateEntity();
    e->AddPositionListener(&view);
    e->AddDestroyedListener(&view);
    e->AddDraggingListener(&view);
    // The changes are made in the order Position, Destroyed, Dragging, and the log shows another
    // one: Dragging has priority 0, and the other two follow by name within priority 1.
    e->AddPosition({1, 0, 0});
    e->isDestroyed(true);
    e->AddDragging({0, 0}, {0, 0});
    Frame();
    EXPECT_EQ(log, (Log{"Dragging", "Destroyed", "Position 1"}));
    EXPECT_FALSE(e->isEnabled());  // the cleanup of the same frame destroyed it
}

TEST_F(GameEvents, TwoReplacesBeforeThePassDeliverTheSecondValueOnce) {
    GameEntity* e = game.CreateEntity();
    e->AddPosition({0, 0, 0});
    e->AddPositionListener(&view);
    Frame();
    log.clear();
    e->ReplacePosition({2, 0, 0});
    // The entity is gathered once however often it changes, and the value is read at delivery, so
    // 2 is never seen by the listener.
    e->ReplacePosition({3, 0, 0});
    Frame();
    EXPECT_EQ(log, (Log{"Position 3"}));
}

TEST_F(GameEvents, RemovedAndAddedAgainDeliversOnlyTheAdd) {
    GameEntity* e = game.CreateEntity();
    e->AddDraggingListener(&view);
    e->AddDraggingRemovedListener(&view);
    e->AddDragging({0, 0}, {0, 0});
    Frame();
    log.clear();
    // The removal is gathered too, but at the pass the component is back, so the removed event
    // filters the entity out.
    e->RemoveDragging();
    e->AddDragging({1, 1}, {1, 1});
    Frame();
    EXPECT_EQ(log, (Log{"Dragging"}));
}

TEST_F(GameEvents, TappedAfterThePassIsClearedUnreported) {
    GameEntity* e = game.CreateEntity();
    e->AddTappedListener(&view);
    events.Execute();
    e->isTapped(true);  // set later in the frame
    cleanup.Cleanup();
    EXPECT_FALSE(e->isTapped());
    // The tap was gathered by the event system after its pass. On this second pass the flag is
    // already gone, so the filter drops the entity; a tap has to be set before the events run to
    // be reported.
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(GameEvents, RemovingTheLastListenerFiltersTheNextChangeOut) {
    GameEntity* e = game.CreateEntity();
    e->AddPosition({0, 0, 0});
    e->AddPositionListener(&view);
    // Passing true takes the listener component away with its last entry, and without that
    // component the filter rejects the entity.
    e->RemovePositionListener(&view, true);
    EXPECT_FALSE(e->hasPositionListener());
    e->ReplacePosition({5, 0, 0});
    Frame();
    EXPECT_TRUE(log.empty());
}

// Takes the other entity's last listener away during its own call.
struct Unsubscriber : IPositionListener {
    GameEntity* other = nullptr;
    IPositionListener* otherListener = nullptr;
    int calls = 0;
    void OnPosition(GameEntity*, const Platform::float3&) override {
        ++calls;
        // The check is needed because removing a listener from an entity without the component
        // throws.
        if (other->hasPositionListener()) other->RemovePositionListener(otherListener);
    }
};

TEST_F(GameEvents, ASelfListenerThatTakesAnotherEntitysLastListenerAwayIsSafe) {
    GameEntity* a = game.CreateEntity();
    GameEntity* b = game.CreateEntity();
    Unsubscriber first, second;
    // Each listener points at the other entity, so whichever is called first disarms the second
    // while both are already gathered for the same pass.
    first.other = b;
    first.otherListener = &second;
    second.other = a;
    second.otherListener = &first;
    a->AddPositionListener(&first);
    b->AddPositionListener(&second);
    a->AddPosition({1, 0, 0});
    b->AddPosition({2, 0, 0});
    // Unrelated to the listeners: it shows that the pass ended normally and the cleanup after it
    // was reached.
    GameEntity* doomed = game.CreateEntity();
    doomed->isDestroyed(true);
    EXPECT_NO_THROW(Frame());
    // The sum leaves open which entity is served first. A sum of 2 would mean that the system used
    // a listener list taken before the first call.
    EXPECT_EQ(first.calls + second.calls, 1);  // whoever ran first silenced the other
    EXPECT_FALSE(doomed->isEnabled());          // the frame's cleanup still ran
}

TEST_F(GameEvents, TimerListenersGetTheComponentsOwnMaps) {
    using TimerMap = Platform::OrderedMap<std::string, std::shared_ptr<TimerData>>;
    GameEntity* e = game.CreateEntity();
    e->AddTimerListener(&view);
    // Both maps start empty, so the listener logs 0 before adding its entry. The entry found
    // afterwards through the component proves that no copy was passed.
    e->AddTimer(std::make_shared<TimerMap>(), std::make_shared<TimerMap>());
    Frame();
    EXPECT_EQ(log, (Log{"Timer 0"}));
    EXPECT_TRUE(e->timer()->activeTimers->ContainsKey("added-by-listener"));
}

TEST_F(GameEvents, AnyTapHelperReachesEveryHolderWithTheChangedEntity) {
    GameEntity* first = game.CreateEntity();
    first->AddAnyTapHelperListener(&view);
    GameEntity* second = game.CreateEntity();
    second->AddAnyTapHelperListener(&view);
    // The helper has no listener itself. Both calls log its index and not that of the entity that
    // holds the listener.
    GameEntity* helper = game.SetTapHelper(0.2f);
    Frame();
    const std::string id = std::to_string(helper->creationIndex());
    EXPECT_EQ(log, (Log{"AnyTapHelper " + id, "AnyTapHelper " + id}));
}

}  // namespace
