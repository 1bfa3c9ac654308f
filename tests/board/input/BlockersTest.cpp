// The counted screen blocker and the per-entity blocker names.
#include <gtest/gtest.h>

#include "board/input/BlockedExtensions.h"
#include "board/input/InputBlockerUIModule.h"
#include "platform/engine/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "world/contexts/Contexts.h"

namespace {

// Contrasts two ways of blocking input. The screen blocker keeps a plain signed count, while an
// entity keeps a list of distinct names, so repeated blocks must be undone as often in the first
// case and only once in the second.
class BlockersTest : public TestSupport::EngineFixture {};

TEST_F(BlockersTest, ScreenBlockerIsActiveWhileTheCountIsAboveZero) {
    struct Step {
        bool block;
        int count;
        bool active;
    };
    // In the second case an unlock with nothing held takes the count to -1, so the next lock only
    // brings it back to 0 and the cover stays off; it takes a second lock to show it.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"two locks, one unlock", {{true, 1, true}, {true, 2, true}, {false, 1, true}, {false, 0, false}}},
        {"unblock on a fresh blocker", {{false, -1, false}, {true, 0, false}, {true, 1, true}}},
    };
    // Each case gets a new module, so the count starts from 0 again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* module = Spawn<InputBlockerUIModule>("Blocker");
        module->inputBlocker = Platform::GameObject::Create("Cover");
        module->inputBlocker->SetActive(false);
        for (const Step& s : c.steps) {
            module->SetInputBlocked(s.block);
            EXPECT_EQ(module->inputBlock, s.count);
            EXPECT_EQ(module->inputBlocker->activeSelf(), s.active);
        }
    }
}

TEST_F(BlockersTest, EntityBlockersCountEachNameOnce) {
    Contexts contexts;
    GameEntity* e = contexts.game->CreateEntity();
    BlockedExtensions::Unblock(*e, "a");  // nothing held: nothing happens
    EXPECT_FALSE(e->hasBlocked());
    BlockedExtensions::Block(*e, "a");
    BlockedExtensions::Block(*e, "a");
    BlockedExtensions::Block(*e, "b");
    ASSERT_TRUE(e->hasBlocked());
    EXPECT_EQ(*e->blocked()->blockers, (std::vector<std::string>{"a", "b"}));
    // One call is enough although "a" was blocked twice, because the name was stored once. The
    // component stays for "b".
    BlockedExtensions::Unblock(*e, "a");
    EXPECT_TRUE(e->hasBlocked());
    BlockedExtensions::Unblock(*e, "b");
    EXPECT_FALSE(e->hasBlocked()) << "the last name takes the component with it";
}

}  // namespace
