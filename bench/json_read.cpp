// Reading wide JSON objects: a configuration file or a saved row with many members, as the
// process-wide JSON type reads it, beside nlohmann's own ordered type (a linear member search).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "platform/core/OrderedMap.h"
#include "platform/json/Json.h"

namespace {

// {"id_000000": 0, ...} with `members` members.
std::string WideObject(int members) {
    std::string text = "{";
    text.reserve(static_cast<std::size_t>(members) * 16);
    char member[32];
    for (int i = 0; i < members; ++i) {
        std::snprintf(member, sizeof member, "%s\"id_%06d\":%d", i ? "," : "", i, i % 1000);
        text += member;
    }
    return text + "}";
}

template <typename JsonType>
void ParseWideObject(benchmark::State& state) {
    const std::string text = WideObject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        JsonType parsed = JsonType::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetComplexityN(state.range(0));
    state.counters["MB"] = double(text.size()) / 1e6;
}

// A saved row of 200,000 members: parsed and read into the map the save data holds.
void ReadWideRow(benchmark::State& state) {
    const std::string text = "{\"purchasedProducts\":" + WideObject(200000) + ",\"padding\":\"" +
                             std::string(500000, 'x') + "\"}";
    for (auto _ : state) {
        const Platform::Json::Json parsed = Platform::Json::Parse(text);
        Platform::OrderedMap<std::string, double> products;
        Platform::Json::Read(parsed.at("purchasedProducts"), products);
        benchmark::DoNotOptimize(products);
    }
    state.counters["MB"] = double(text.size()) / 1e6;
}

}  // namespace

BENCHMARK_TEMPLATE(ParseWideObject, Platform::Json::Json)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
// The linear search of nlohmann's ordered type makes this quadratic: kept small.
BENCHMARK_TEMPLATE(ParseWideObject, nlohmann::ordered_json)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(ReadWideRow)->Unit(benchmark::kMillisecond);
