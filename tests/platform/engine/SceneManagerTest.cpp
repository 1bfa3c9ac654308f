/*
 * Loads and unloads scenes whose contents come from builder functions registered by name.
 * LoadScene acts at once, while the async calls return an operation that is carried out in the
 * next frame, so those tests step frames before looking. The fixture registers two scenes, and its
 * trace records the order of building and waking.
 */
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

struct Woken : Behaviour {
    std::vector<std::string>* trace = nullptr;
    void Awake() override {
        if (trace) trace->push_back(name() + " awake");
    }
};

class Scenes : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::Register("Menu", [this](Scene&) {
            auto* go = GameObject::Create("MenuRoot");
            // The trace is set after AddComponent, which works because Awake is held back until
            // the builder returns. If it ran inside AddComponent, trace would still be null and
            // the mark would be missing.
            go->AddComponent<Woken>()->trace = &trace;
            trace.push_back("menu built @" + std::to_string(Time::frameCount()));
        });
        SceneManager::Register("Overlay", [](Scene&) { GameObject::Create("OverlayRoot"); });
    }
    std::vector<std::string> trace;
};

TEST_F(Scenes, AnAsyncLoadIsBuiltInTheNextFrameThenCompletes) {
    auto op = SceneManager::LoadSceneAsync("Menu");
    ASSERT_NE(op, nullptr);
    int completions = 0;
    op->OnCompleted([&](AsyncOperation& done) {
        EXPECT_TRUE(done.isDone());
        ++completions;
    });
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(trace.empty());
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completions, 1);
    // Awake waits until the builder has returned.
    EXPECT_EQ(trace, (std::vector<std::string>{"menu built @0", "MenuRoot awake"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(GameObject::Find("MenuRoot")->scene(), SceneManager::GetActiveScene());
}

TEST_F(Scenes, ASingleLoadReplacesSceneObjectsButKeepsPersistentOnes) {
    auto* loose = GameObject::Create("Loose");
    auto* hub = GameObject::Create("MonoService");
    auto* hubChild = GameObject::Create("Child", hub->transform());
    // The child is passed, but its root becomes persistent with it; otherwise the next load would
    // take the parent away.
    Object::DontDestroyOnLoad(hubChild);  // moves the whole tree
    Ref<GameObject> looseRef = loose;
    // Takes effect before it returns, so the checks follow without a frame in between.
    SceneManager::LoadScene("Menu");
    EXPECT_FALSE(looseRef);
    EXPECT_EQ(GameObject::Find("MonoService"), hub);
    EXPECT_TRUE(hub->IsPersistent());
    // The second argument makes the load additive: Menu's objects stay and the scene count rises
    // to 2.
    SceneManager::LoadSceneAsync("Overlay", true);
    StepFrames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");  // additive does not take over
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("OverlayRoot")->scene().name(), "Overlay");
    SceneManager::UnloadSceneAsync("Overlay");
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("OverlayRoot"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(Scenes, UnknownNamesAreRefusedWithAnError) {
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Nowhere"), nullptr);
    // One error from each of the three refused calls.
    EXPECT_EQ(CountLogs(LogType::Error), 3);
}

TEST_F(Scenes, ARoutineCanWaitForALoad) {
    struct Loader : Behaviour {};
    auto* loader = Spawn<Loader>("loader");
    // Without this the load would destroy the loader along with the old scene's objects, ending
    // the routine before it could write doneAt.
    Object::DontDestroyOnLoad(loader);
    int doneAt = -1;
    loader->StartCoroutine([](int* at) -> Routine {
        auto op = SceneManager::LoadSceneAsync("Menu");
        co_await Wait::UntilDone(op);
        *at = Time::frameCount();
    }(&doneAt));
    StepFrames(2);
    // The scene is built in frame 0 and the wait notices it in that same frame.
    EXPECT_EQ(doneAt, 0);
}

}  // namespace
