// Replacing one data component on 1,000 Meta entities, then one pass of the Meta event systems.
#include <benchmark/benchmark.h>

#include "world/contexts/Contexts.h"
#include "world/events/MetaEventSystems.h"

namespace {

constexpr int kEntities = 1000;

struct Display : ICurrencyListener, IAnyCurrencyListener {
    double sum = 0;
    void OnCurrency(MetaEntity*, double amount) override { sum += amount; }
    void OnAnyCurrency(MetaEntity*, double amount) override { sum += amount; }
};

void ReplaceAndDeliver(benchmark::State& state) {
    Contexts contexts;
    MetaContext& meta = *contexts.meta;
    MetaEventSystems systems(contexts);
    Display display;
    // One screen listening to every currency, and a display on each currency entity.
    meta.CreateEntity()->AddAnyCurrencyListener(&display);
    std::vector<MetaEntity*> currencies;
    for (int i = 0; i < kEntities; ++i) {
        MetaEntity* e = meta.CreateEntity();
        e->AddCurrency(0);
        e->AddCurrencyListener(&display);
        currencies.push_back(e);
    }
    systems.Execute();
    double amount = 0;
    for (auto _ : state) {
        amount += 1;
        for (MetaEntity* e : currencies) e->ReplaceCurrency(amount);
        systems.Execute();
    }
    benchmark::DoNotOptimize(display.sum);
    state.counters["per_entity"] = benchmark::Counter(static_cast<double>(state.iterations()) * kEntities,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ReplaceAndDeliver)->Unit(benchmark::kMicrosecond);

}  // namespace
