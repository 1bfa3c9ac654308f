/*
 * Drives the entity-system tree from the engine's callbacks, with updateSystems as the state they
 * all share. CreateSystems reads GameServices while it builds the tree, so the game services must
 * be registered before Awake runs. Start and Update then use the tree without a null check, while
 * OnDestroy accepts that it was never built. The time scale is separate from the tree: it is the
 * engine's own value, also exposed to the developer console.
 */
#include "shell/startup/Game.h"

#include <exception>
#include <string>

#include "board/score/HighScoreSystem.h"
#include "board/systems/CameraBoundsSystem.h"
#include "board/systems/CameraShakeSystem.h"
#include "board/systems/CameraSizeSystem.h"
#include "board/systems/CameraSystem.h"
#include "board/systems/ContextUISystem.h"
#include "board/systems/GameStateSystems.h"
#include "board/systems/SceneSystems.h"
#include "board/systems/SkipTimerSystem.h"
#include "board/systems/TimerSystem.h"
#include "board/systems/ViewSystem.h"
#include "devtools/entries/ConsoleEntries.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "shell/actions/ActionQueueSystem.h"
#include "shell/save/SaveService.h"
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"
#include "shell/startup/InitializeGameSystem.h"
#include "world/cleanup/GameCleanupSystems.h"
#include "world/cleanup/InputCleanupSystems.h"
#include "world/contexts/Contexts.h"
#include "world/events/GameEventSystems.h"
#include "world/events/MetaEventSystems.h"

float Game::Timescale() { return Platform::Time::timeScale(); }
void Game::Timescale(float value) { Platform::Time::timeScale(value); }

ZELT_CONSOLE_ENTRIES(timescale) {
    // Timescale is overloaded, so the casts pick the getter and the setter; without them the
    // template arguments would be ambiguous.
    r.Property<static_cast<float (*)()>(&Game::Timescale), static_cast<void (*)(float)>(&Game::Timescale)>("timescale");
}

std::unique_ptr<Platform::Ecs::Feature> Game::CreateSystems(Contexts& contexts) {
    auto systems = std::make_unique<Platform::Ecs::Feature>("_Systems");
    // The order of these calls is the frame order, so moving a line changes which system sees
    // another's results within the same frame. The last member takes the action queue itself
    // rather than the contexts, and is given it here, once, when the tree is built.
    systems->Add(std::make_unique<GameStateSystems>(contexts))
        .Add(std::make_unique<SceneSystems>(contexts))
        .Add(std::make_unique<InitializeGameSystem>(contexts))
        .Add(std::make_unique<SkipTimerSystem>(contexts))
        .Add(std::make_unique<TimerSystem>(contexts))
        .Add(std::make_unique<CameraBoundsSystem>(contexts))
        .Add(std::make_unique<CameraShakeSystem>(contexts))
        .Add(std::make_unique<CameraSizeSystem>(contexts))
        .Add(std::make_unique<CameraSystem>(contexts))
        .Add(std::make_unique<HighScoreSystem>(contexts))
        .Add(std::make_unique<ViewSystem>(contexts))
        .Add(std::make_unique<GameEventSystems>(contexts))
        .Add(std::make_unique<MetaEventSystems>(contexts))
        .Add(std::make_unique<ContextUISystem>(contexts))
        .Add(std::make_unique<GameCleanupSystems>(contexts))
        .Add(std::make_unique<InputCleanupSystems>(contexts))
        .Add(std::make_unique<ActionQueueSystem>(GameServices::ActionQueue()));
    return systems;
}

void Game::Awake() { updateSystems = CreateSystems(Contexts::sharedInstance()); }

void Game::Start() { updateSystems->Initialize(); }

void Game::Update() {
    try {
        // A throwing execute pass skips this frame's cleanup pass too.
        updateSystems->Execute();
        updateSystems->Cleanup();
    } catch (const std::exception& error) {
        // The counter rises before the comparison: exceptions 1 to 4 are rethrown to the engine,
        // and the fifth (5 <= 4 is false) is the first to be logged instead. Only types derived
        // from std::exception are counted; anything else thrown passes straight through.
        if (++numberOfExceptions <= PassedOnExceptions) throw;
        // The pointer form of dynamic_cast gives null for a foreign exception, which is then
        // logged under the plain label "Exception".
        const auto* typed = dynamic_cast<const Platform::Exception*>(&error);
        Platform::Log::Error(std::string(typed ? typed->TypeName() : "Exception") + ": " + error.what());
    }
}

void Game::OnDestroy() {
    // Without a tree the whole teardown is skipped, including the save and the destruction of both
    // registries.
    if (!updateSystems) return;
    updateSystems->TearDown();
    updateSystems->DeactivateReactiveSystems();
    updateSystems->ClearReactiveSystems();
    // Saving needs the live registry, so it comes before both Destroy calls. The game services are
    // built over the framework's store and hub, so their registry goes first and AppServices last.
    if (GameServices::IsInitialized()) GameServices::Save()->SaveAll();
    GameServices::Destroy();
    AppServices::Destroy();
}
