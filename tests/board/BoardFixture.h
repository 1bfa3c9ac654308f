// A headless engine with the board's templates, a hub, a main camera with its camera entity, a
// Main behaviour and recording session services (sounds, the saved row as JSON text, events).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/controllers/BoardPrefabs.h"
#include "board/controllers/Main.h"
#include "board/controllers/SessionController.h"
#include "board/record/SessionData.h"
#include "board/rules/BoardRules.h"
#include "board/session/MiniBus.h"
#include "board/session/SessionMeta.h"
#include "board/session/SessionServices.h"
#include "board/views/BlockView.h"
#include "board/views/CameraController.h"
#include "board/views/GridView.h"
#include "framework/hub/MonoService.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/random/RandomUtils.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/json/JsonObject.h"
#include "platform/touch/TouchInput.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineFixture.h"
#include "world/contexts/Contexts.h"
#include "world/meta/StatsData.h"

namespace BoardTesting {

// Keeps the row "session_data" as the JSON text a store would hold.
class RecordingServices : public SessionServices {
public:
    std::vector<std::string> sounds;
    std::vector<std::string> startEvents;
    int endEvents = 0;
    int popupShows = 0;
    // Empty while no unfinished game is stored; SaveRow fills it directly to seed one.
    std::optional<std::string> row;
    // Counts every SaveSessionData call, including one that clears the row of a finished game.
    int saves = 0;

    void PlayAudio(const std::string& path, float, float) override { sounds.push_back(path); }
    std::shared_ptr<SessionData> LoadSessionData() override {
        if (!row) return nullptr;
        auto data = std::make_shared<SessionData>();
        from_json(Platform::Json::Json::parse(*row), *data);
        return data;
    }
    void SaveSessionData(SessionData& data, bool) override {
        ++saves;
        // A finished game leaves no row, so the next load returns null and there is nothing to
        // resume.
        if (IsFinished(data.GetState())) {
            row.reset();
            return;
        }
        // The height is taken from column 0, so all columns must be equally tall, and at(0) throws
        // when there are none. The loop below writes a block as its level and an empty cell as 0.
        data.simplifiedGridBlocks.assign(data.blocks.size(), std::vector<std::int32_t>(data.blocks.at(0).size()));
        for (std::size_t x = 0; x < data.blocks.size(); ++x)
            for (std::size_t y = 0; y < data.blocks[x].size(); ++y)
                data.simplifiedGridBlocks[x][y] = data.blocks[x][y] ? data.blocks[x][y]->data.value : 0;
        Platform::Json::Json json;
        to_json(json, data);
        row = json.dump();
    }
    void RemoveSessionData(bool) override { row.reset(); }
    void SendStartEvent(const SessionData&, const std::string& type) override { startEvents.push_back(type); }
    void SendEndEvent(const SessionData&) override { ++endEvents; }
    void ShowIngamePopup() override { ++popupShows; }
};

// Contexts, the object pool and the session services are shared across tests, so they are reset
// around each one to keep state from leaking into the next.
class BoardFixture : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The slide helpers use pixel positions that lie inside this 540 by 960 screen.
        Platform::Screen::SetSize(540, 960);
        Contexts::sharedInstance().Reset();
        Zelt::Framework::Utils::GameObjectPool::Instance().Reset();
        // Both random generators get a fixed seed, so a test draws the same values on every run.
        Zelt::Framework::Utils::RandomUtils::ChangeSeed(7);
        Platform::Random::InitState(7);
        BoardPrefabs::Register();
        hub = std::make_unique<Zelt::Framework::Services::Mono::MonoService>();
        hub->OnInit();
        auto recording = std::make_unique<RecordingServices>();
        // The raw pointer is kept for the tests because ownership moves to SessionServices; it
        // must not be used once TearDown has installed null.
        services = recording.get();
        services->Mono(hub.get());
        SessionServices::Install(std::move(recording));

        Platform::GameObject* cameraObject = Platform::GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<Platform::Camera>();
        cameraController = cameraObject->AddComponent<CameraController>();
        cameraController->Init();
        Contexts::sharedInstance().game->SetCamera(cameraController)->AddPosition({0, 0, -10});

        main = Spawn<Main>("Main");
        // Subscribed after Main is spawned, so a state change raised during the spawn would not be
        // recorded.
        MiniBus::SubscribeToEvent(GameEvent::SESSION_STATE_CHANGED, stateRecorder);
    }

    void TearDown() override {
        // The recorder captures this, so it must leave the bus before the fixture goes. Leaving
        // first also keeps state changes caused by the teardown out of the list.
        MiniBus::UnsubscribeFromEvent(GameEvent::SESSION_STATE_CHANGED, stateRecorder);
        // The game is destroyed while the hub, services and contexts still exist, since they are
        // taken down below.
        if (Main::Instance()) Main::Instance()->DestroyGame();
        if (main) main->sessionController.reset();
        Platform::Tweening::Tweens::KillAll();
        hub->OnDestroy();
        SessionServices::Install(nullptr);
        Contexts::sharedInstance().Reset();
        Zelt::Framework::Utils::GameObjectPool::Instance().Reset();
        EngineFixture::TearDown();
    }

    // Stats of a player who has finished the lesson (so spawns are random).
    static void LessonDone() {
        StatsData& stats = SessionMeta::Stats();
        stats.isStep1Completed = stats.isStep2Completed = stats.isStep3Completed = true;
    }

    // A saved running game; rows are listed top row first for reading, x left to right.
    void SaveRow(const std::vector<std::vector<int>>& topRowFirst, bool hasMerge = false) {
        const SessionData data = RowData(topRowFirst, hasMerge);
        Platform::Json::Json json;
        to_json(json, data);
        // Written straight to the row, so it does not count in saves.
        services->row = json.dump();
    }
    // Turns reading order into [x][y] with y growing upward: row 0, column 2 lands in [2][3], and
    // row 3, column 0 in [0][0]. The input needs at least four rows of four values.
    static SessionData RowData(const std::vector<std::vector<int>>& topRowFirst, bool hasMerge = false) {
        SessionData data;
        data.simplifiedGridBlocks.assign(4, std::vector<std::int32_t>(4));
        for (int r = 0; r < 4; ++r)
            for (int x = 0; x < 4; ++x) data.simplifiedGridBlocks[x][3 - r] = topRowFirst[r][x];
        data.hasActiveGame = true;
        data.hasMerge = hasMerge;
        return data;
    }

    // Dereferenced without a check, so main must already hold session data.
    SessionData& session() { return *main->sessionData; }

    // Levels on the board, [x][y]; 0 for an empty cell.
    BoardRules::Levels Levels() {
        BoardRules::Levels levels{};
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                if (BlockView* b = session().blocks[x][y]) levels[x][y] = b->data.value;
        return levels;
    }

    // A finger slide in screen pixels, pressed in one frame and released `frames` frames later.
    void Slide(Platform::float2 from, Platform::float2 to, int frames = 5) {
        // With the default of 5, the press is seen in the first frame, four more pass, and the
        // release is seen in the sixth. No movement is pushed in between, so the finger jumps to
        // its end point on release.
        Platform::Touch::TouchInput::PushDown(0, from);
        StepFrames(1);
        for (int i = 1; i < frames; ++i) StepFrames(1);
        Platform::Touch::TouchInput::PushUp(0, to);
        StepFrames(1);
    }
    void SlideRight() { Slide({100, 500}, {300, 500}); }
    void SlideLeft() { Slide({300, 500}, {100, 500}); }
    // Screen y grows upward here, so sliding up runs from 300 to 600.
    void SlideUp() { Slide({270, 300}, {270, 600}); }
    void SlideDown() { Slide({270, 600}, {270, 300}); }

    struct StateChange {
        int frame;
        SessionState state;
    };
    std::vector<StateChange> states;
    MiniBus::Handler stateRecorder{[this](const MiniBus::Arguments& args) {
        states.push_back({Platform::Time::frameCount(), static_cast<SessionState>(args.at("state").As<std::int32_t>())});
    }};
    // Gives the first occurrence: a state entered twice reports its earlier frame, and one not
    // reached gives no value.
    std::optional<int> FrameOf(SessionState state) const {
        for (const auto& s : states)
            if (s.state == state) return s.frame;
        return std::nullopt;
    }

    std::unique_ptr<Zelt::Framework::Services::Mono::MonoService> hub;
    RecordingServices* services = nullptr;
    Platform::Camera* camera = nullptr;
    CameraController* cameraController = nullptr;
    Main* main = nullptr;
};

}  // namespace BoardTesting
