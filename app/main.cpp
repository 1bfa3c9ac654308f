// tessera: reads the flags, starts the engine (a window, or headless on SDL's dummy drivers),
// registers the scenes, loads the boot scene and runs the frame loop until quit.
#include <SDL.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/CommandLine.h"
#include "board/views/EngineObjectCasts.h"
#include "devtools/console/views/ConsoleTemplates.h"
#include "devtools/profile/GenericPopup.h"
#include "devtools/snapshot/SnapshotTemplates.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/touch/TouchInput.h"
#include "ui/framework/AdSimulatorOverlay.h"

int main(int argc, char** argv) {
    // Pixel buffers come and go with the window's size: a fixed threshold keeps them in mappings
    // of their own, which go back to the system when freed instead of staying in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    using namespace Tessera::App;
    std::string error;
    const auto cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::fprintf(stderr, "tessera: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (cl->headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    const auto renderer = cl->RendererChoice(std::getenv("TESSERA_RENDERER"), error);
    if (!renderer) {
        std::fprintf(stderr, "tessera: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (!renderer->empty()) Platform::Render::Renderer::SetPreferred(*Platform::Render::Renderer::ParseKind(*renderer));
    if (!cl->dataDir.empty()) Platform::Application::persistentDataPath(cl->dataDir);
    // The flag wins over $TESSERA_ASSETS, as --renderer does over $TESSERA_RENDERER.
    if (!cl->assetsDir.empty()) setenv("TESSERA_ASSETS", cl->assetsDir.c_str(), 1);
    Platform::Resources::SetRootsFromEnvironment(TESSERA_ASSETS_DIR, TESSERA_GENERATED_ASSETS_DIR);

    Platform::EngineOptions options;
    options.window = true;
    options.headless = cl->headless;
    Platform::Engine::Initialize(options);
    Platform::Render::Renderer::Initialize();
    Platform::Touch::TouchInput::Install();
    // Only the real program opens links in the browser; tests merely record them.
    Platform::Sdk::UrlOpener::SetLaunchProcesses(true);
    // The ad simulator finds its overlay template when the framework services start.
    Zelt::UI::AdSimulatorOverlay::RegisterTemplate();
    // The developer tools' templates are there for a developer's call; nothing creates them.
    Zelt::Dev::Console::ConsoleTemplates::Register();
    Zelt::Dev::Snapshot::SnapshotTemplates::Register();
    EngineObjectCasts::Register();
    Zelt::Dev::ProfileTool::GenericPopup::RegisterTemplates();
    Boot::Register();
    Platform::SceneManager::LoadSceneAsync(Boot::kBootScene);
    const int code = Platform::Engine::Run(cl->frames);
    Platform::Engine::Shutdown();
    SDL_Quit();
    return code;
}
