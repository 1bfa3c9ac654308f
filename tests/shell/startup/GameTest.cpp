/*
 * Boots the whole start-up and checks the frame loop it leaves behind: which systems run and in
 * what order, what an exception in the execute pass does to the rest of the frame, and how the
 * game shuts down. Each test starts from stored consent and fetches the Game component from the
 * "_Game" object. Probe systems are then added to the running loop and write into counters the
 * fixture owns, and the tests read those after stepping frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/services/persistence/DatabaseService.h"
#include "platform/core/Exceptions.h"
#include "platform/ecs/ISystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"
#include "shell/startup/Game.h"
#include "shell/startup/Init.h"
#include "tests/shell/startup/StartupFixture.h"

#include <typeindex>
#include <vector>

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
#include "shell/actions/ActionQueueSystem.h"
#include "shell/startup/InitializeGameSystem.h"
#include "world/cleanup/GameCleanupSystems.h"
#include "world/cleanup/InputCleanupSystems.h"
#include "world/contexts/Contexts.h"
#include "world/events/GameEventSystems.h"
#include "world/events/MetaEventSystems.h"

namespace {

struct Counters {
    int executes = 0;
    int cleanups = 0;
    int tearDowns = 0;
    bool servicesAliveAtTearDown = false;
    // Starts true, unlike the flag above, so each flag holds the opposite of what the destruction
    // test expects and passes only if TearDown really ran and set it.
    bool metaRowAtTearDown = true;
};

class ThrowingSystem : public Platform::Ecs::IExecuteSystem {
public:
    explicit ThrowingSystem(Counters& c) : counters(c) {}
    void Execute() override {
        ++counters.executes;
        // The count is raised before the throw, so executes is the number of passes attempted, not
        // completed.
        throw Platform::InvalidOperationException("system failed on purpose");
    }
    Counters& counters;
};

class RecordingSystem : public Platform::Ecs::ICleanupSystem, public Platform::Ecs::ITearDownSystem {
public:
    explicit RecordingSystem(Counters& c) : counters(c) {}
    void Cleanup() override { ++counters.cleanups; }
    void TearDown() override {
        ++counters.tearDowns;
        // Sampled here because both registries are gone by the time the test gets control back.
        counters.servicesAliveAtTearDown = GameServices::IsInitialized() && !AppServices::IsDestroyed();
        // No row at this moment, but a row in the reopened store later, is what proves that the
        // save comes after teardown.
        counters.metaRowAtTearDown = AppServices::Persistence()->GetJson("meta_data").has_value();
    }
    Counters& counters;
};

int CountContaining(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    // Each comparison adds 0 or 1, so a line holding the text twice still counts once.
    for (const auto& line : lines) n += line.find(text) != std::string::npos;
    return n;
}

class GameTest : public StartupFixture {
protected:
    Game* StartGame() {
        StoreConsent();
        Boot();
        // Sixty frames must be enough for every start-up state to finish; if they are not, the
        // object is missing and callers stop at their null assertion.
        StepFrames(60);
        Platform::GameObject* object = Platform::GameObject::Find("_Game");
        return object ? object->GetComponent<Game>() : nullptr;
    }
    // The loop takes ownership of the probes, which keep only a reference to this, so it has to
    // outlive the game.
    Counters counters;
};

TEST_F(GameTest, TheFrameLoopRunsExactlyTheSeventeenMembersInTheirOrder) {
    Game* game = StartGame();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->updateSystems, nullptr);
    EXPECT_EQ(game->updateSystems->name(), "_Systems");
    const std::vector<std::type_index> expected{
        typeid(GameStateSystems), typeid(SceneSystems),        typeid(InitializeGameSystem), typeid(SkipTimerSystem),
        typeid(TimerSystem),      typeid(CameraBoundsSystem),  typeid(CameraShakeSystem),    typeid(CameraSizeSystem),
        typeid(CameraSystem),     typeid(HighScoreSystem),     typeid(ViewSystem),           typeid(GameEventSystems),
        typeid(MetaEventSystems), typeid(ContextUISystem),     typeid(GameCleanupSystems),   typeid(InputCleanupSystems),
        typeid(ActionQueueSystem)};
    std::vector<std::type_index> actual;
    // Dereferencing gives the dynamic type of each child, and comparing whole vectors makes an
    // extra, missing or swapped system fail.
    for (const auto& child : game->updateSystems->children()) actual.emplace_back(typeid(*child));
    EXPECT_EQ(actual, expected);  // no meta-game feature group, nothing else
}

TEST_F(GameTest, FirstFourExceptionsReachTheEngineLaterOnesAreLoggedAndCleanupIsSkipped) {
    Game* game = StartGame();
    ASSERT_NE(game, nullptr);
    game->updateSystems->Add(std::make_unique<ThrowingSystem>(counters));
    game->updateSystems->Add(std::make_unique<RecordingSystem>(counters));
    // Start-up has logged already; clearing keeps the counts below to these seven frames.
    ClearLog();

    // Seven frames cross the limit of four: frames 1 to 4 log as Exception, frames 5 to 7 as
    // Error, and the counter goes on to 7.
    StepFrames(7);

    EXPECT_EQ(counters.executes, 7);
    EXPECT_EQ(counters.cleanups, 0) << "a throwing execute pass skips that frame's cleanup";
    EXPECT_EQ(game->numberOfExceptions, 7);
    EXPECT_EQ(CountContaining(LogTexts(Platform::LogType::Exception), "system failed on purpose"), 4);
    EXPECT_EQ(CountContaining(LogTexts(Platform::LogType::Error), "system failed on purpose"), 3);
}

TEST_F(GameTest, CleanupRunsAfterAnExecutePassThatSucceeds) {
    Game* game = StartGame();
    ASSERT_NE(game, nullptr);
    game->updateSystems->Add(std::make_unique<RecordingSystem>(counters));
    StepFrames(3);
    EXPECT_EQ(counters.cleanups, 3);
    EXPECT_EQ(game->numberOfExceptions, 0);
}

TEST_F(GameTest, DestructionTearsDownThenSavesThenDestroysBothRegistries) {
    Game* game = StartGame();
    ASSERT_NE(game, nullptr);
    game->updateSystems->Add(std::make_unique<RecordingSystem>(counters));

    Platform::Object::Destroy(game->gameObject());
    StepFrames(1);

    EXPECT_EQ(counters.tearDowns, 1);
    EXPECT_TRUE(counters.servicesAliveAtTearDown);
    EXPECT_FALSE(counters.metaRowAtTearDown);
    EXPECT_FALSE(GameServices::IsInitialized());
    EXPECT_TRUE(AppServices::IsDestroyed());

    // The flush of the save-all reached the file.
    Zelt::Framework::Services::DatabaseService reopened;
    // AppServices is destroyed by now, so a separate service has to open the store to look for the
    // row.
    reopened.OnInit();
    EXPECT_TRUE(reopened.GetJson("meta_data").has_value());
}

}  // namespace
