/*
 * Checks the pool that hands out instances of registered prefabs and takes them back for reuse.
 * The fixture registers a coin prefab whose builder counts its calls, so the tests can tell a new
 * instance from a recycled one. Instances leave the pool inactive, and the caller activates them
 * and later returns them. The pool is reached through a shared Instance().
 */
#include "framework/pools/GameObjectPool.h"

#include <gtest/gtest.h>

#include "framework/logging/Dbg.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "tests/support/EngineFixture.h"

using Platform::GameObject;
using Platform::Prefab;
using Zelt::Framework::Utils::Dbg;
using Zelt::Framework::Utils::GameObjectPool;

namespace {

class GameObjectPoolTest : public TestSupport::EngineFixture {
protected:
    // Number of coins really built; a request served from the spares leaves it unchanged.
    int builds = 0;
    void SetUp() override {
        EngineFixture::SetUp();
        Prefab::Register("Prefabs/Coin", [this](Platform::Transform* parent) {
            ++builds;
            return GameObject::Create("Coin", parent);
        });
    }
    void TearDown() override {
        // The switch is static and one test turns it on, so it is put back for the tests that
        // follow.
        Dbg::isLoggable = false;
        EngineFixture::TearDown();
    }
    GameObjectPool& pool() { return GameObjectPool::Instance(); }
};

}  // namespace

TEST_F(GameObjectPoolTest, HandsOutInactiveInstancesAndReusesThem) {
    GameObject* first = pool().GetGameObject("Prefabs/Coin");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf());
    first->SetActive(true);
    pool().PoolGameObject(first);
    // Returning an instance deactivates it; the caller does not have to.
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool().GetGameObject("Prefabs/Coin"), first);
    EXPECT_EQ(builds, 1);
    // Asking by prefab draws on the same spares as asking by path. The only coin is out, so a
    // second one is built.
    GameObject* second = pool().GetGameObject(Prefab::Find("Prefabs/Coin"));
    EXPECT_NE(second, first);
    EXPECT_EQ(builds, 2);
}

TEST_F(GameObjectPoolTest, IgnoresForeignAndTwiceReturnedInstances) {
    GameObject* coin = pool().GetGameObject("Prefabs/Coin");
    pool().PoolGameObject(coin);
    pool().PoolGameObject(coin);  // already back: ignored
    GameObject* stranger = GameObject::Create("Stranger");
    pool().PoolGameObject(stranger);
    pool().PoolGameObject(nullptr);
    // Still active, which shows that the pool left an object it had not handed out untouched.
    EXPECT_TRUE(stranger->activeSelf());
    const Prefab* prefab = Prefab::Find("Prefabs/Coin");
    EXPECT_EQ(pool().CountInactive(prefab), 1u);
    EXPECT_EQ(pool().GetGameObject(prefab), coin);
    // Had the double return been stored twice, this second request would give the same coin to two
    // owners.
    EXPECT_NE(pool().GetGameObject(prefab), coin);
}

TEST_F(GameObjectPoolTest, UnknownPathLogsEveryTimeAndCachesNothing) {
    Dbg::isLoggable = true;
    EXPECT_EQ(pool().GetGameObject("Prefabs/Nothing"), nullptr);
    EXPECT_EQ(pool().GetGameObject("Prefabs/Nothing"), nullptr);
    int lines = 0;
    // The comparison adds 1 for a matching line and 0 otherwise; two failed requests must give two
    // lines.
    for (const auto& text : LogTexts(Platform::LogType::Log))
        lines += text.find("Resource can not found. Path: Prefabs/Nothing") != std::string::npos;
    EXPECT_EQ(lines, 2);
    // Registered later, the path is found: nothing stale was cached.
    Prefab::Register("Prefabs/Nothing", [](Platform::Transform* parent) { return GameObject::Create("Late", parent); });
    EXPECT_NE(pool().GetGameObject("Prefabs/Nothing"), nullptr);
}

TEST_F(GameObjectPoolTest, WarmAndResetAndDestroyedSpares) {
    const Prefab* prefab = Prefab::Find("Prefabs/Coin");
    pool().Warm("Prefabs/Coin", 3);
    // An unknown path is tolerated and builds nothing, so the count stays at 3.
    pool().Warm("Prefabs/Nothing", 3);
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(pool().CountInactive(prefab), 3u);

    // A spare destroyed while pooled (a scene change) is skipped, never handed out.
    GameObject* out = pool().GetGameObject(prefab);
    pool().PoolGameObject(out);
    Platform::Object::DestroyImmediate(out);
    // One of the three spares was taken, returned and destroyed, so two live ones remain and this
    // takes one without building.
    GameObject* next = pool().GetGameObject(prefab);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsDestroyed());

    // Forgets the remaining spare and also which instances were handed out.
    pool().Reset();
    EXPECT_EQ(pool().CountInactive(prefab), 0u);
    pool().PoolGameObject(next);  // forgotten by the reset: ignored
    EXPECT_EQ(pool().CountInactive(prefab), 0u);
    EXPECT_EQ(builds, 3);
    // With no spares left after the reset, this has to build the fourth coin.
    pool().GetGameObject("Prefabs/Coin");
    EXPECT_EQ(builds, 4);
}
