// Scene entities through load and unload, with a scene service whose callbacks the test calls.
#include "board/systems/SceneSystems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/services/ISceneService.h"
#include "world/cleanup/GameCleanupSystems.h"
#include "world/contexts/Contexts.h"

namespace {

// Stores each request with its callbacks and completes nothing by itself, so a test decides when a
// load or unload reports progress or finishes.
class ScriptedScenes : public ISceneService {
public:
    struct Call {
        std::string name;
        Completion done;
        Progression progress;
    };
    std::vector<Call> loads, unloads;
    void LoadScene(const std::string& name, Completion done, Progression progress) override {
        loads.push_back({name, std::move(done), std::move(progress)});
    }
    void UnloadScene(const std::string& name, Completion done, Progression progress) override {
        unloads.push_back({name, std::move(done), std::move(progress)});
    }
};

class SceneSystemsTest : public ::testing::Test {
protected:
    // Both execute steps come before both cleanup steps, so the cleanup feature executes on what
    // the scene systems have just produced, before either side tidies up.
    void Pass() {
        systems.Execute();
        cleanup.Execute();
        systems.Cleanup();
        cleanup.Cleanup();
    }
    // Declared first because the two features below are constructed from it, in declaration order.
    Contexts contexts;
    ScriptedScenes scenes;
    SceneSystems systems{contexts, &scenes};
    GameCleanupSystems cleanup{contexts};
};

TEST_F(SceneSystemsTest, LoadThenUnloadThenTheEntityGoes) {
    GameEntity* e = contexts.game->CreateEntity();
    e->AddScene("Level");
    Pass();
    ASSERT_EQ(scenes.loads.size(), 1u);
    EXPECT_EQ(scenes.loads[0].name, "Level");
    scenes.loads[0].progress(0.4f);
    EXPECT_FLOAT_EQ(e->sceneLoading()->progression, 0.4f);

    // An unload asked for during the load waits for it.
    e->isUnloadScene(true);
    Pass();
    EXPECT_TRUE(scenes.unloads.empty());
    // The callback changes the entity at once, without a pass. The waiting unload request is still
    // on it and goes to the service on the next pass.
    scenes.loads[0].done();
    EXPECT_FALSE(e->hasSceneLoading());
    EXPECT_TRUE(e->isSceneLoaded());
    Pass();
    ASSERT_EQ(scenes.unloads.size(), 1u);
    scenes.unloads[0].progress(0.7f);
    scenes.unloads[0].done();
    EXPECT_TRUE(e->isSceneUnloaded());
    EXPECT_FLOAT_EQ(e->sceneUnloading()->progression, 0.7f) << "the unload's progress stays until the entity goes";
    const int index = e->creationIndex();
    Pass();
    EXPECT_FALSE(e->isEnabled() && e->creationIndex() == index);
}

TEST_F(SceneSystemsTest, NoLoadForALoadedSceneAndNoUnloadOfAnUnloadedOne) {
    GameEntity* loaded = contexts.game->CreateEntity();
    // The loaded flag is set before the scene is added, so the load system meets it already in
    // place.
    loaded->isSceneLoaded(true);
    loaded->AddScene("Ready");
    GameEntity* never = contexts.game->CreateEntity();
    // A loading component does not stop the load request; the loaded flag does.
    never->AddSceneLoading(0);
    never->AddScene("Pending");
    Pass();
    ASSERT_EQ(scenes.loads.size(), 1u);
    EXPECT_EQ(scenes.loads[0].name, "Pending");
    // Removed without calling done(), which leaves the entity neither loading nor loaded.
    never->RemoveSceneLoading();
    never->isUnloadScene(true);
    Pass();
    EXPECT_TRUE(scenes.unloads.empty()) << "a scene that never finished loading is not unloaded";
}

TEST_F(SceneSystemsTest, CallbacksForAnEntityThatWentAwayDoNothing) {
    GameEntity* e = contexts.game->CreateEntity();
    e->AddScene("Level");
    Pass();
    e->Destroy();
    Pass();
    GameEntity* reused = contexts.game->CreateEntity();
    ASSERT_EQ(reused, e) << "the same entity object handed out again";
    // These callbacks were made for the destroyed entity. Comparing pointers would not tell it
    // from the new one, since the object is the same, so they must recognise its earlier life some
    // other way.
    scenes.loads[0].progress(0.5f);
    scenes.loads[0].done();
    EXPECT_FALSE(reused->hasSceneLoading());
    EXPECT_FALSE(reused->isSceneLoaded());
}

}  // namespace
