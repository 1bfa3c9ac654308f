// libFuzzer target: any text as the console history (the preference "zelt_console_history"),
// read through the console's public side: what it keeps is at most its limit of texts.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "devtools/console/ZeltConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Application.h"
#include "tests/fuzz/StoredTextFuzz.h"

using namespace Zelt::Dev::Console;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StoredTextFuzz::Quiet();
    static bool engine = [] {
        Platform::EngineOptions options;
        options.headless = true;
        options.window = false;
        Platform::Engine::Reset(options);
        Platform::Resources::UseDisk(false);
        char pattern[] = "/tmp/tessera_console_fuzz_XXXXXX";
        if (const char* dir = mkdtemp(pattern)) Platform::Application::persistentDataPath(dir);
        return true;
    }();
    (void)engine;
    Platform::PlayerPrefs::SetString(ZeltConsole::HistoryKey, std::string(reinterpret_cast<const char*>(data), size));
    ZeltConsole::Destroy();
    ZeltConsole::Instance().Initialize([](ConsoleRegistrar&) {});
    if (ZeltConsole::Instance().GetHistory().size() > ZeltConsole::MaxHistory)
        StoredTextFuzz::Finding("the history holds more than its limit", "");
    ZeltConsole::Destroy();
    return 0;
}
