// Replacing one component on 1,000 entities and running an event system over the changes, as the
// world's change events do every frame; and the same with a primary index on the component.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/EntityIndex.h"
#include "platform/ecs/Systems.h"
#include "platform/json/JsonObject.h"

namespace {

using namespace Platform::Ecs;

struct ScoreComponent : IComponent {
    int value = 0;
};
struct ListenerComponent : IComponent {
    std::shared_ptr<std::vector<int*>> value;
};
// These are positions in the component list that Info passes on: ListenerComponent comes first,
// ScoreComponent second. Reordering one without the other would pair an index with the wrong type.
constexpr int Listener = 0, Score = 1;

// Component descriptions take a writer and a reader; these are empty because the benchmark neither
// saves nor loads entities.
void WriteNothing(const IComponent&, Platform::Json::Json&) {}
void ReadNothing(const Platform::Json::Json&, IComponent&) {}

const ContextInfo& Info() {
    static const ContextInfo info("Bench", {ComponentInfo::Of<ListenerComponent>("Listener", &WriteNothing, &ReadNothing),
                                            ComponentInfo::Of<ScoreComponent>("Score", &WriteNothing, &ReadNothing)});
    return info;
}

struct BenchEntity : Entity {
    // Fills a fresh component and swaps it in, instead of changing the present value in place, so
    // the change passes through ReplaceComponent, where the world can notice it. It also serves
    // for an entity's first score, as the setup does.
    void ReplaceScore(int v) {
        auto* c = CreateComponent<ScoreComponent>(Score);
        c->value = v;
        ReplaceComponent(Score, c);
    }
};
struct BenchContext : Context<BenchEntity> {
    BenchContext() : Context(Info()) {}
};

// Shaped like a generated self-added event system: filter on both components, copy the
// listener list into a reusable buffer, call each listener with the current value.
class ScoreEventSystem : public ReactiveSystem<BenchEntity> {
public:
    explicit ScoreEventSystem(BenchContext& c) : ReactiveSystem(c, Matcher::AllOf({Score}).Added()) {}

protected:
    // Execute reads both components without checking, so it depends on this filter.
    bool Filter(BenchEntity& e) override { return e.HasComponent(Score) && e.HasComponent(Listener); }
    void Execute(std::vector<BenchEntity*>& entities) override {
        for (BenchEntity* e : entities) {
            auto& score = e->GetComponentAs<ScoreComponent>(Score);
            // Clearing keeps the vector's capacity, so later entities reuse the storage instead of
            // allocating again.
            buffer_.clear();
            auto& list = *e->GetComponentAs<ListenerComponent>(Listener).value;
            buffer_.insert(buffer_.end(), list.begin(), list.end());
            for (int* sink : buffer_) *sink += score.value;
        }
    }

private:
    std::vector<int*> buffer_;
};

void ReplaceAndRunEvents(benchmark::State& state, bool withIndex) {
    BenchContext context;
    Systems systems;
    systems.Add(std::make_unique<ScoreEventSystem>(context));
    // The index is added before any entity exists, so it follows every score from the first one.
    // Its key is read from the component passed in.
    if (withIndex) {
        context.AddEntityIndex(std::make_unique<PrimaryEntityIndex<BenchEntity, int>>(
            "Score", context.GetGroup(Matcher::AllOf({Score})),
            [](BenchEntity&, IComponent* c) { return static_cast<ScoreComponent*>(c)->value; }));
    }
    int sink = 0;
    std::vector<BenchEntity*> entities;
    for (int i = 0; i < 1000; ++i) {
        BenchEntity* e = context.CreateEntity();
        auto* l = e->CreateComponent<ListenerComponent>(Listener);
        // One listener per entity, and all of them point at the same `sink`, which must outlive
        // the loop.
        l->value = std::make_shared<std::vector<int*>>(1, &sink);
        e->AddComponent(Listener, l);
        e->ReplaceScore(i);
        entities.push_back(e);
    }
    // Works off the changes made by the setup, so the first timed pass handles only its own.
    systems.Execute();
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Odd rounds use keys 1000 to 1999, even rounds 0 to 999. In round 1 entity 0 goes from 0
        // to 1000 while entity 999 still holds 999, so even halfway through a round no two
        // entities share a key.
        for (std::size_t i = 0; i < entities.size(); ++i)
            entities[i]->ReplaceScore(static_cast<int>(i) + (round % 2) * 1000);  // keys stay distinct
        systems.Execute();
    }
    benchmark::DoNotOptimize(sink);
    // Counts 1000 items per pass, so the reported rate is per replaced component.
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_Replace1000AndRunEventSystem(benchmark::State& state) { ReplaceAndRunEvents(state, false); }
void BM_Replace1000AndRunEventSystemWithPrimaryIndex(benchmark::State& state) { ReplaceAndRunEvents(state, true); }

}  // namespace

BENCHMARK(BM_Replace1000AndRunEventSystem);
BENCHMARK(BM_Replace1000AndRunEventSystemWithPrimaryIndex);
