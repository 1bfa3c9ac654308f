// Timing and delivery of the Meta change events: a change reaches listeners on the next pass of
// its event system, once per entity, with the values current at that pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/contexts/Contexts.h"
#include "world/events/MetaEventSystems.h"

namespace {

using Log = std::vector<std::string>;

// Listens to ten kinds of Meta event and writes each call, prefixed with its own name, to a log
// shared by two recorders, so the log shows who was called, in which order and with what. Changes
// are gathered by the event systems from their construction on and handed out by
// systems.Execute(), which looks at the state of the entity at that moment. Tests that study a
// later change first run a pass and clear the log. Numbers after an event name are usually the
// creation index and then the value.
struct Recorder : ICurrencyListener,
                  IAnyCurrencyListener,
                  IScoreListener,
                  IHighScoreListener,
                  IAnyHighScoreListener,
                  IAnyEndSessionListener,
                  IInfiniteCurrencyListener,
                  IInfiniteCurrencyRemovedListener,
                  IAnyShopProductRemovedListener,
                  ITaskProgressionListener {
    std::string name;
    Log* log;
    Recorder(std::string n, Log* l) : name(std::move(n)), log(l) {}
    void Say(const std::string& s) { log->push_back(name + ":" + s); }
    static std::string Id(MetaEntity* e) { return std::to_string(e->creationIndex()); }

    void OnCurrency(MetaEntity* e, double amount) override { Say("Currency " + Id(e) + " " + std::to_string(int(amount))); }
    void OnAnyCurrency(MetaEntity* e, double amount) override {
        Say("AnyCurrency " + Id(e) + " " + std::to_string(int(amount)));
    }
    void OnScore(MetaEntity*, std::int32_t value) override { Say("Score " + std::to_string(value)); }
    void OnHighScore(MetaEntity*, std::int32_t value) override { Say("HighScore " + std::to_string(value)); }
    void OnAnyHighScore(MetaEntity*, std::int32_t value) override { Say("AnyHighScore " + std::to_string(value)); }
    void OnAnyEndSession(MetaEntity*) override { Say("AnyEndSession"); }
    void OnInfiniteCurrency(MetaEntity*, double) override { Say("InfiniteCurrency"); }
    void OnInfiniteCurrencyRemoved(MetaEntity*) override { Say("InfiniteCurrencyRemoved"); }
    void OnAnyShopProductRemoved(MetaEntity* e) override {
        // Records whether the entity still has components at the call, which tells a destroyed
        // entity from one that lost a single component.
        Say("AnyShopProductRemoved " + Id(e) + (e->componentCount() == 0 ? " empty" : " full"));
    }
    void OnTaskProgression(MetaEntity*, std::int32_t, const std::shared_ptr<std::vector<std::int32_t>>& rewards) override {
        Say("TaskProgression " + std::to_string(rewards->size()));
        // Done after logging the size, so the next listener in the same pass reports one entry
        // more.
        rewards->push_back(99);  // the component's own list, not a copy
    }
};

class MetaEvents : public ::testing::Test {
protected:
    Contexts contexts;
    MetaContext& meta = *contexts.meta;
    // Has to exist before a test changes anything, because it gathers nothing that happened
    // earlier. It is built from contexts and so is declared after it.
    MetaEventSystems systems{contexts};
    Log log;
    Recorder a{"a", &log};
    Recorder b{"b", &log};
};

TEST_F(MetaEvents, NextPassOncePerEntityWithTheCurrentValue) {
    MetaEntity* gold = meta.CreateEntity();
    // Added before the listener on purpose: the listener is looked up at the pass and not at the
    // time of the change. The log entry reads index 0, amount 1.
    gold->AddCurrency(1);
    gold->AddCurrencyListener(&a);
    systems.Execute();  // the add was collected: a is registered by the time the pass runs
    EXPECT_EQ(log, (Log{"a:Currency 0 1"}));
    log.clear();

    gold->ReplaceCurrency(5);
    // Two replaces lead to one call, with the 7 that is current at the pass.
    gold->ReplaceCurrency(7);
    EXPECT_TRUE(log.empty());  // nothing before the pass
    systems.Execute();
    EXPECT_EQ(log, (Log{"a:Currency 0 7"}));
    log.clear();

    systems.Execute();  // gathered changes are forgotten once delivered
    EXPECT_TRUE(log.empty());

    gold->ReplaceCurrency(7);  // equal value still counts as a change
    systems.Execute();
    EXPECT_EQ(log, (Log{"a:Currency 0 7"}));
}

TEST_F(MetaEvents, AnyListenersOnEveryHolderReceiveTheChangedEntity) {
    MetaEntity* listenerEntity = meta.CreateEntity();
    listenerEntity->AddAnyCurrencyListener(&a);
    MetaEntity* other = meta.CreateEntity();
    other->AddAnyCurrencyListener(&b);
    MetaEntity* gold = meta.CreateEntity();
    MetaEntity* gems = meta.CreateEntity();
    gold->AddCurrency(3);
    gems->AddCurrency(4);
    systems.Execute();
    // The indices are 0 and 1 for the listener holders, 2 for gold and 3 for gems. The outer order
    // is by changed entity and the inner one by holder, so both listeners hear of gold before
    // either hears of gems.
    EXPECT_EQ(log, (Log{"a:AnyCurrency 2 3", "b:AnyCurrency 2 3", "a:AnyCurrency 3 4", "b:AnyCurrency 3 4"}));
}

TEST_F(MetaEvents, RemovedThenAddedAndAddedThenRemoved) {
    MetaEntity* energy = meta.CreateEntity();
    energy->AddInfiniteCurrency(30);
    energy->AddInfiniteCurrencyListener(&a);
    energy->AddInfiniteCurrencyRemovedListener(&a);
    systems.Execute();
    log.clear();

    energy->RemoveInfiniteCurrency();
    // Both events gathered the entity, but the component is present at the pass, so the removed
    // event is dropped and the other one is sent.
    energy->AddInfiniteCurrency(60);
    systems.Execute();
    EXPECT_EQ(log, (Log{"a:InfiniteCurrency"}));
    log.clear();

    energy->RemoveInfiniteCurrency();
    energy->AddInfiniteCurrency(60);
    // Ends without the component, so now the removed event passes its filter and the add in
    // between goes unreported.
    energy->RemoveInfiniteCurrency();
    systems.Execute();
    EXPECT_EQ(log, (Log{"a:InfiniteCurrencyRemoved"}));
}

TEST_F(MetaEvents, DeliveryFollowsTheFeatureOrderNotTheChangeOrder) {
    MetaEntity* listeners = meta.CreateEntity();
    listeners->AddAnyHighScoreListener(&a);
    listeners->AddAnyEndSessionListener(&a);
    meta.SetScore(0);
    MetaEntity* score = meta.scoreEntity();
    // HighScore is put on the score's holder, so b's two listeners on that entity hear both
    // values.
    score->AddHighScore(0);
    score->AddScoreListener(&b);
    score->AddHighScoreListener(&b);
    systems.Execute();
    log.clear();

    // Changed in the order Score, HighScore, EndSession but delivered as EndSession, HighScore,
    // AnyHighScore, Score, which is the order of the systems in the feature. Listeners must not
    // infer from it which change came first.
    meta.ReplaceScore(40);
    meta.ReplaceHighScore(40);
    meta.isEndSession(true);
    systems.Execute();
    EXPECT_EQ(log, (Log{"a:AnyEndSession", "b:HighScore 40", "a:AnyHighScore 40", "b:Score 40"}));
}

TEST_F(MetaEvents, DestroyedEntityIsDeliveredToAnyRemovedListeners) {
    MetaEntity* screen = meta.CreateEntity();
    screen->AddAnyShopProductRemovedListener(&a);
    MetaEntity* product = meta.CreateEntity();
    product->isShopProduct(true);
    product->AddUniqueId("starter_pack");
    systems.Execute();
    log.clear();

    // The collector's retain keeps the entity out of the reusable ones, so the listener still gets
    // a valid pointer. The components are gone by then, the id included, so a listener that needs
    // them has to remember them itself.
    product->Destroy();
    EXPECT_EQ(meta.reusableEntitiesCount(), 0);  // held by the collector until the pass
    systems.Execute();
    EXPECT_EQ(log, (Log{"a:AnyShopProductRemoved 1 empty"}));
    // Delivery released the entity, and the count goes from 0 to 1.
    EXPECT_EQ(meta.reusableEntitiesCount(), 1);
}

TEST_F(MetaEvents, DestroyingACurrencyDeliversNoSelfRemovedEvent) {
    MetaEntity* energy = meta.CreateEntity();
    energy->AddInfiniteCurrency(30);
    energy->AddInfiniteCurrencyRemovedListener(&a);
    systems.Execute();
    log.clear();
    // Destroying strips the listener component along with the rest, so nobody is left on the
    // entity to tell. To hear of destruction, listen for the Any event from another entity.
    energy->Destroy();
    systems.Execute();
    EXPECT_TRUE(log.empty());
}

TEST_F(MetaEvents, ListenersGetTheComponentsOwnListAndCopiedListenerLists) {
    MetaEntity* set = meta.CreateEntity();
    auto rewards = std::make_shared<std::vector<std::int32_t>>();
    set->AddTaskProgression(0, rewards);
    set->AddTaskProgressionListener(&a);
    set->AddTaskProgressionListener(&b);
    systems.Execute();
    // a appended to the live list before b was called.
    EXPECT_EQ(log, (Log{"a:TaskProgression 0", "b:TaskProgression 1"}));
    EXPECT_EQ(rewards->size(), 2u);
    log.clear();

    // Changing the list in place is no change of the component.
    rewards->push_back(1);
    // The push went past the component's accessors, so no change was gathered. To notify listeners
    // of such an edit, the component has to be replaced.
    systems.Execute();
    EXPECT_TRUE(log.empty());
}

TEST_F(MetaEvents, RemovingAnotherListenerDuringThePassDoesNotSkipIt) {
    struct Remover : ICurrencyListener {
        ICurrencyListener* victim;
        // Runs while the listeners of this entity are being called, and takes out the one whose
        // turn is next.
        void OnCurrency(MetaEntity* e, double) override { e->RemoveCurrencyListener(victim); }
    } remover;
    remover.victim = &b;
    MetaEntity* gold = meta.CreateEntity();
    gold->AddCurrencyListener(&remover);
    gold->AddCurrencyListener(&b);
    gold->AddCurrency(1);
    systems.Execute();
    // The pass goes through a copy of the listener list, so b is still called. The live list has
    // already shrunk from 2 to 1, and b is left out from the next pass on. A listener must
    // therefore stay alive until the pass in which it was removed is over.
    EXPECT_EQ(log, (Log{"b:Currency 0 1"}));
    EXPECT_EQ(gold->currencyListener()->value->size(), 1u);
}

TEST_F(MetaEvents, AListenerExceptionEndsThePass) {
    struct Thrower : IAnyCurrencyListener {
        void OnAnyCurrency(MetaEntity*, double) override { throw std::runtime_error("listener failed"); }
    } thrower;
    MetaEntity* listeners = meta.CreateEntity();
    listeners->AddAnyCurrencyListener(&thrower);
    // Registered after the thrower on the same entity, so the exception leaves the pass before a
    // is reached. The second currency is not delivered either.
    listeners->AddAnyCurrencyListener(&a);
    meta.CreateEntity()->AddCurrency(1);
    meta.CreateEntity()->AddCurrency(2);
    EXPECT_THROW(systems.Execute(), std::runtime_error);
    EXPECT_TRUE(log.empty());
    // The collector was cleared: nothing of that pass comes again.
    listeners->RemoveAnyCurrencyListener(&thrower);
    systems.Execute();
    EXPECT_TRUE(log.empty());
}

TEST_F(MetaEvents, ChangesBeforeTheFeatureExistsAreNotReported) {
    Contexts fresh;
    MetaEntity* gold = fresh.meta->CreateEntity();
    gold->AddCurrencyListener(&a);
    gold->AddCurrency(1);
    // Created after the currency was added, so that change is lost to it, while the later replace
    // to 2 is gathered as usual.
    MetaEventSystems late(fresh);
    late.Execute();
    EXPECT_TRUE(log.empty());
    gold->ReplaceCurrency(2);
    late.Execute();
    EXPECT_EQ(log, (Log{"a:Currency 0 2"}));
}

}  // namespace
