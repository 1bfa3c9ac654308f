// libFuzzer target: any text as a configuration file (one "Data/" file listed by the index), read
// into Config entities with the game's parse steps and script functions, as start-up reads it.
// A bad file must end the load with its error, never crash, throw past the loader or stall.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "shell/config/ConfigDataLoader.h"
#include "shell/startup/Init.h"
#include "tests/fuzz/StoredTextFuzz.h"
#include "world/contexts/Contexts.h"

namespace {
void Setup() {
    static bool done = [] {
        Platform::EngineOptions options;
        options.headless = true;
        options.window = false;
        Platform::Engine::Reset(options);
        Platform::Resources::UseDisk(false);
        Init::RegisterConfigurationReaders();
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
