// libFuzzer target: any text as a configuration file (one "Data/" file listed by the index), read
// into Config entities with the game's parse steps and script functions, as start-up reads it.
// A bad file must end the load with its error, never crash, throw past the loader or stall.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/script/PrintZeltScriptFunction.h"
#include "framework/script/RandomNumberZeltScriptFunction.h"
#include "framework/script/WeightedRandomZeltScriptFunction.h"
#include "framework/script/ZeltScript.h"
#include "meta/ProgressionParseSteps.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/currency/AddInfiniteCurrencyInfiniteZeltScriptFunction.h"
#include "meta/recharge/CurrencyConfigHooks.h"
#include "meta/shop/GetItemChestRarityZSF.h"
#include "meta/shop/ShopConfigParseSteps.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "shell/config/ConfigDataLoader.h"
#include "tests/fuzz/StoredTextFuzz.h"
#include "world/contexts/Contexts.h"

namespace {
using Zelt::Framework::Utils::ZeltScript::ZeltScript;

void Setup() {
    static bool done = [] {
        Platform::EngineOptions options;
        options.headless = true;
        options.window = false;
        Platform::Engine::Reset(options);
        Platform::Resources::UseDisk(false);
        ZeltScript::AddFunction<PrintZeltScriptFunction>("Print");
        ZeltScript::AddFunction<RandomNumberZeltScriptFunction>("RandomNumber");
        ZeltScript::AddFunction<WeightedRandomZeltScriptFunction>("WeightedRandom");
        ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
        ZeltScript::AddFunction<AddInfiniteCurrencyInfiniteZeltScriptFunction>("AddInfiniteCurrency");
        ZeltScript::AddFunction<GetItemChestRarityZSF>("GetItemChestRarity");
        ShopConfigParseSteps::Register();
        ProgressionParseSteps::Register();
        CurrencyConfigHooks::Register();
        return true;
    }();
    (void)done;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StoredTextFuzz::Quiet();
    Setup();
    Contexts::sharedInstance().Reset();
    Platform::Resources::SetMemory("Data/Index", R"(["Fuzz"])");
    Platform::Resources::SetMemory("Data/Fuzz", std::string(reinterpret_cast<const char*>(data), size));
    bool ended = false;
    ConfigDataLoader loader;
    loader.Load({}, [&] { ended = true; }, [&](const ConfigLoadException&) { ended = true; });
    for (int frame = 0; frame < 20 && !ended; ++frame) Platform::Engine::Step(1.f / 60.f);
    if (!ended) StoredTextFuzz::Finding("the configuration load neither ended nor failed", "");
    return 0;
}
