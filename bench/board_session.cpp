// One swipe's simulation on a full board (the rules alone, and the move controller over block
// views), and one headless frame of a running game with a full board drawn at 540 x 960.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "board/controllers/BoardPrefabs.h"
#include "board/controllers/Main.h"
#include "board/controllers/MoveBlocksController.h"
#include "board/controllers/SessionController.h"
#include "board/record/SessionData.h"
#include "board/rules/BoardRules.h"
#include "board/session/SessionMeta.h"
#include "board/session/SessionServices.h"
#include "board/views/BlockView.h"
#include "board/views/CameraController.h"
#include "framework/hub/MonoService.h"
#include "framework/pools/GameObjectPool.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "world/contexts/Contexts.h"
#include "world/meta/StatsData.h"

namespace {

// Every row 3, 3, 6, 6: full, and a right swipe merges two pairs in each row.
BoardRules::Levels FullBoard() {
    // The first index is the column: level 1 (face 3) fills columns 0 and 1, level 2 (face 6)
    // columns 2 and 3.
    BoardRules::Levels levels{};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) levels[x][y] = x < 2 ? 1 : 2;
    return levels;
}

// Answers the game's load request with the full board, marked as an active game, so that no save
// file is needed and every run starts from the same position.
class SavedBoard : public SessionServices {
public:
    std::shared_ptr<SessionData> LoadSessionData() override {
        auto data = std::make_shared<SessionData>();
        const BoardRules::Levels levels = FullBoard();
        // The grid gets its 4 x 4 size here, because the loop below writes by index and does not
        // grow it.
        data->simplifiedGridBlocks.assign(4, std::vector<std::int32_t>(4));
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) data->simplifiedGridBlocks[x][y] = levels[x][y];
        data->hasActiveGame = true;
        return data;
    }
};

// A running game on a headless engine that renders into a 540 x 960 off-screen surface.
struct RunningGame {
    // The services receive this hub as a raw pointer. As a member it is freed after the
    // destructor's body, thus later than the call that uninstalls the services.
    std::unique_ptr<Zelt::Framework::Services::Mono::MonoService> hub;
    Main* main = nullptr;

    // With `render` false the renderer is not started, which suits a benchmark that draws nothing.
    // Everything StartGame may look up, namely prefabs, hub, services, finished steps and camera,
    // is put in place before that call.
    explicit RunningGame(bool render) {
        Platform::EngineOptions options;
        options.headless = true;
        options.window = false;
        options.width = 540;
        options.height = 960;
        options.clock = std::make_shared<Platform::ManualClock>();
        Platform::Engine::Reset(options);
        Platform::Log::SetEcho(false, false);
        Platform::Screen::SetSize(540, 960);
        Platform::Resources::UseDisk(true);
        Platform::Resources::SetRootsFromEnvironment(std::filesystem::path(TESSERA_SOURCE_DIR) / "assets",
                                                     std::filesystem::path(TESSERA_BINARY_DIR) / "assets");
        if (render) Platform::Render::Renderer::Initialize();
        // The contexts and the pool are process-wide and outlive a RunningGame. The library enters
        // a benchmark function many times in one process, so leftovers of the previous game are
        // cleared before new objects are made.
        Contexts::sharedInstance().Reset();
        Zelt::Framework::Utils::GameObjectPool::Instance().Reset();
        BoardPrefabs::Register();
        hub = std::make_unique<Zelt::Framework::Services::Mono::MonoService>();
        hub->OnInit();
        auto services = std::make_unique<SavedBoard>();
        services->Mono(hub.get());
        SessionServices::Install(std::move(services));
        StatsData& stats = SessionMeta::Stats();
        stats.isStep1Completed = stats.isStep2Completed = stats.isStep3Completed = true;

        Platform::GameObject* cameraObject = Platform::GameObject::Create("Main Camera");
        auto* camera = cameraObject->AddComponent<Platform::Camera>();
        auto* controller = cameraObject->AddComponent<CameraController>();
        controller->Init();
        camera->orthographicSize(4.75f);
        camera->backgroundColor({0.95f, 0.93f, 0.88f, 1});
        cameraObject->transform()->position({1.5f, 1.9875f, -10});
        Contexts::sharedInstance().game->SetCamera(controller);

        main = Platform::GameObject::Create("Main")->AddComponent<Main>();
        main->StartGame();
    }

    // The game and its session controller go first, while the hub, services, contexts and pool
    // they were started with still exist. The engine is reset last, after the renderer has shut
    // down.
    ~RunningGame() {
        main->DestroyGame();
        main->sessionController.reset();
        hub->OnDestroy();
        SessionServices::Install(nullptr);
        Contexts::sharedInstance().Reset();
        Zelt::Framework::Utils::GameObjectPool::Instance().Reset();
        Platform::Render::Renderer::Shutdown();
        Platform::Engine::Reset();
    }
};

// Needs no engine: the rules work on plain levels. The constant board gives each pass the same
// input, and DoNotOptimize keeps the compiler from dropping the unused plan.
void SwipeSimulationRules(benchmark::State& state) {
    const BoardRules::Levels board = FullBoard();
    for (auto _ : state) {
        auto plan = BoardRules::Simulate(board, MoveDirection::RIGHT);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(SwipeSimulationRules)->Repetitions(10)->ReportAggregatesOnly(true);

// Uses a move controller of its own over the running game's session data, so the block views are
// real ones.
void SwipeSimulationOnViews(benchmark::State& state) {
    RunningGame game(false);
    SessionData& data = *game.main->sessionData;
    MoveBlocksController controller(game.main->sessionData);
    for (auto _ : state) {
        // Setting the simulation board is part of the timed work, together with the move.
        controller.SetSimulationBoard(data);
        controller.MoveRightSimulation(data);
        benchmark::DoNotOptimize(controller.simulationBoard);
        // Target positions are put back to {-1, -1} with the timer stopped, so that each pass
        // starts with the same targets and the reset is not counted. Every cell is expected to
        // hold a view, as on the full board.
        state.PauseTiming();
        for (auto& column : data.blocks)
            for (BlockView* block : column) block->data.targetPosition = {-1, -1};
        state.ResumeTiming();
    }
}
BENCHMARK(SwipeSimulationOnViews)->Repetitions(10)->ReportAggregatesOnly(true);

void HeadlessFrameFullBoard(benchmark::State& state) {
    RunningGame game(true);
    // One step outside the timing keeps first-frame work out of the result.
    Platform::Engine::Step();
    for (auto _ : state) Platform::Engine::Step();
    // This is the renderer's count as it stands, with no earlier value subtracted, unlike
    // drawn_share in DrawnFrameOneBlockMoves.
    state.counters["frames_rendered"] = Platform::Render::Renderer::framesRendered();
}
BENCHMARK(HeadlessFrameFullBoard)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The drawing of one frame of a running game with a full board, as a window draws it: every
// pixel (a resize or an expose), or a frame in which one block moved a little.
void DrawnFrameFullRedraw(benchmark::State& state) {
    RunningGame game(true);
    Platform::Engine::Step();
    Platform::Render::Renderer::DrawOnlyChanges(true);
    for (auto _ : state) {
        // Nothing moves in this scene, and the renderer is set to draw only changes. Without a new
        // request in each pass the full redraw would not be what is measured.
        Platform::Render::Renderer::RequestRedraw();
        Platform::Render::Renderer::RenderFrame();
    }
}
BENCHMARK(DrawnFrameFullRedraw)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void DrawnFrameOneBlockMoves(benchmark::State& state) {
    RunningGame game(true);
    Platform::Engine::Step();
    Platform::Render::Renderer::DrawOnlyChanges(true);
    // Draws the starting picture in the new mode before timing, so that the loop measures only the
    // changes against it.
    Platform::Render::Renderer::RenderFrame();
    Platform::Transform* block = game.main->sessionData->blocks[1][1]->transform();
    const Platform::float3 home = block->localPosition();
    int i = 0;
    const int before = Platform::Render::Renderer::framesRendered();
    for (auto _ : state) {
        // The offset is added to `home`, not to the current position, so the block never drifts
        // away. It runs 0.01, 0.02 up to 0.19, then 0, and starts over; neighbouring passes always
        // differ, so each frame has a change to draw.
        block->localPosition({home.x + 0.01f * float(++i % 20), home.y, home.z});
        Platform::Render::Renderer::RenderFrame();
    }
    // Frames counted by the renderer per pass: 1 means that every RenderFrame call counted as a
    // drawn frame. The lower bound of 1 avoids a division by zero.
    state.counters["drawn_share"] =
        double(Platform::Render::Renderer::framesRendered() - before) / double(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(DrawnFrameOneBlockMoves)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);


// A frame of a swipe: every block of the full board slides a little to the right.
void DrawnFrameEveryBlockSlides(benchmark::State& state) {
    RunningGame game(true);
    Platform::Engine::Step();
    Platform::Render::Renderer::DrawOnlyChanges(true);
    Platform::Render::Renderer::RenderFrame();
    // Home positions are gathered before the timing starts, so the loop neither walks the
    // session's columns nor adds up offsets. Empty cells are left out here and need no check
    // later.
    std::vector<std::pair<Platform::Transform*, Platform::float3>> blocks;
    for (auto& column : game.main->sessionData->blocks)
        for (BlockView* view : column)
            if (view) blocks.emplace_back(view->transform(), view->transform()->localPosition());
    int i = 0;
    for (auto _ : state) {
        const float dx = 0.01f * float(++i % 20);
        // All blocks get the same offset, so they keep their distances while the changed area
        // spans the whole board.
        for (auto& [t, home] : blocks) t->localPosition({home.x + dx, home.y, home.z});
        Platform::Render::Renderer::RenderFrame();
    }
}
BENCHMARK(DrawnFrameEveryBlockSlides)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
