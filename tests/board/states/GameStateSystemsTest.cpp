// The game-state machine pass by pass, and a full transition through the transition screen.
#include "board/systems/GameStateSystems.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/states/GameStateContextExtensions.h"
#include "board/states/GameStateTransitionUI.h"
#include "board/states/TransitionGameStateSystems.h"
#include "platform/engine/Animation.h"
#include "tests/support/EngineFixture.h"
#include "ui/framework/UIManager.h"
#include "world/contexts/Contexts.h"

namespace {

using X = GameStateContextExtensions;

class GameStateSystemsTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        systems = std::make_unique<GameStateSystems>(contexts);
    }
    // One tick of the machine; the tests below count state changes in these passes, so Execute()
    // and Cleanup() must stay paired.
    void Pass() {
        systems->Execute();
        systems->Cleanup();
    }
    GameContext& game() { return *contexts.game; }

    Contexts contexts;
    std::unique_ptr<Platform::Ecs::Feature> systems;
};

// With nothing active, the request is entering after pass 1, entered after pass 2 and active after
// pass 3. Replacing an active state takes two more: the old one is exiting after pass 1, the new
// one entering after 2, the old one exited after 3, the new one entered after 4 and active after
// 5.
TEST_F(GameStateSystemsTest, ARequestBecomesActiveOnPassThreeWithoutAndFiveWithAnActiveState) {
    GameEntity* first = X::ChangeGameState(game());
    // Entity objects are handed out again after destruction, so the creation index is kept to tell
    // this state from a later one in the same object.
    const int firstIndex = first->creationIndex();
    Pass();
    EXPECT_TRUE(first->isOnEnteringGameState());
    Pass();
    EXPECT_TRUE(first->isOnEnteredGameState());
    EXPECT_FALSE(first->isActiveGameState());
    Pass();
    EXPECT_EQ(game().activeGameStateEntity(), first);
    EXPECT_FALSE(first->isChangeGameState() || first->isOnEnteringGameState() || first->isOnEnteredGameState());

    GameEntity* next = X::ChangeGameState(game());
    Pass();
    EXPECT_TRUE(first->isOnExitingGameState());
    EXPECT_FALSE(next->isOnEnteringGameState());
    Pass();
    EXPECT_TRUE(next->isOnEnteringGameState());
    Pass();
    EXPECT_TRUE(first->isOnExitedGameState());
    EXPECT_FALSE(next->isOnEnteredGameState()) << "dropped: the active state had not exited when it was collected";
    Pass();
    EXPECT_TRUE(next->isOnEnteredGameState());
    EXPECT_TRUE(first->isEnabled() && first->creationIndex() == firstIndex);
    Pass();
    EXPECT_EQ(game().activeGameStateEntity(), next);
    EXPECT_FALSE(first->isEnabled() && first->creationIndex() == firstIndex) << "the old state is destroyed";
    // One more pass shows that the new state stays active with no request pending.
    Pass();
    EXPECT_EQ(game().activeGameStateEntity(), next);
}

// Completes at once, like a screen whose clips have no length, counting the calls.
class GameStateSystemsTransitionTest : public GameStateSystemsTest {
protected:
    void SetUp() override {
        GameStateSystemsTest::SetUp();
        auto* root = Platform::GameObject::Create("UI");
        // The root stays inactive while the screen, its clips and the manager's module list are
        // put together, and is switched on once they are complete.
        root->SetActive(false);
        auto* screen = Platform::GameObject::Create("Transition", root->transform());
        ui = screen->AddComponent<GameStateTransitionUI>();
        ui->anim = screen->AddComponent<Platform::Animation>();
        ui->anim->AddClip({"Appear", 0.1f, false, {}, {}});
        ui->anim->AddClip({"Disappear", 0.1f, false, {}, {}});
        screen->SetActive(false);
        root->AddComponent<Zelt::UI::UIManager>()->modules = {ui};
        root->SetActive(true);
        // Added to the same feature, so Pass() runs them along with the state machine.
        systems->Add(std::make_unique<EnteringTransitionGameStateSystem>(contexts))
            .Add(std::make_unique<EnteredTransitionGameStateSystem>(contexts));
    }
    GameStateTransitionUI* ui = nullptr;
};

TEST_F(GameStateSystemsTransitionTest, TheFollowerEntersOnlyAfterBothClipsHavePlayed) {
    GameEntity* level = X::ChangeGameState(game());
    level->isLevelGameState(true);
    // Three passes are enough here because no other state is active yet.
    for (int i = 0; i < 3; ++i) Pass();
    ASSERT_EQ(game().activeGameStateEntity(), level);

    GameEntity* next = X::ChangeGameStateWithTransition(game());
    EXPECT_FALSE(next->isChangeGameState()) << "the follower carries nothing until the transition has entered";
    // The call returns the follower, so the transition state has to be looked up as the holder of
    // the request.
    GameEntity* transition = game().changeGameStateEntity();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->transitionGameState()->nextGameStateEntity, next);

    // The appear clip holds the transition state in entering.
    for (int i = 0; i < 6; ++i) Pass();
    EXPECT_TRUE(transition->isOnEnteringGameState());
    EXPECT_FALSE(transition->isOnEnteredGameState());
    EXPECT_TRUE(ui->gameObject()->activeSelf()) << "the screen shows while it appears";

    // Frames pass for the clip (the machine is ticked each frame).
    int passes = 0;
    // The cap of 60 turns a stuck transition into a failed assertion instead of an endless loop.
    while (!next->isChangeGameState() && passes < 60) {
        StepFrames(1);
        Pass();
        ++passes;
    }
    ASSERT_TRUE(next->isChangeGameState()) << "the follower is requested once the transition state entered";
    // For one pass both the transition state and its follower hold ChangeGameState.
    EXPECT_TRUE(transition->isChangeGameState());
    EXPECT_TRUE(next->isGameStateTransition());
    Pass();
    EXPECT_EQ(game().activeGameStateEntity(), transition);
    // A recycled entity object could be enabled again but would not carry the level flag, so the
    // two checks together mean the old state is gone.
    EXPECT_FALSE(level->isEnabled() && level->isLevelGameState());

    passes = 0;
    while (game().activeGameStateEntity() != next && passes < 60) {
        StepFrames(1);
        Pass();
        ++passes;
    }
    EXPECT_EQ(game().activeGameStateEntity(), next);
    EXPECT_FALSE(ui->gameObject()->activeSelf()) << "the screen hides after its disappear clip";
}

// Starting the second animation drops the first one's completion for good: half a second later it
// has still not been called.
TEST_F(GameStateSystemsTransitionTest, ANewerAnimationCutsOffTheRunningCompletion) {
    int appeared = 0, disappeared = 0;
    ui->AnimateAppear([&] { ++appeared; });
    ui->AnimateDisappear([&] {
        ++disappeared;
        EXPECT_FALSE(ui->gameObject()->activeSelf()) << "deactivated before the completion";
    });
    StepSeconds(0.5f);
    EXPECT_EQ(appeared, 0);
    EXPECT_EQ(disappeared, 1);
}

// No routine runs on a screen under an inactive parent: both animations complete at once rather
// than hold the transition state for good.
TEST_F(GameStateSystemsTransitionTest, UnderAnInactiveParentBothAnimationsCompleteAtOnce) {
    ui->transform()->parent()->gameObject()->SetActive(false);
    int appeared = 0, disappeared = 0;
    ui->AnimateAppear([&] { ++appeared; });
    EXPECT_EQ(appeared, 1);
    EXPECT_TRUE(ui->gameObject()->activeSelf()) << "the screen itself is switched on all the same";
    ui->AnimateDisappear([&] { ++disappeared; });
    EXPECT_EQ(disappeared, 1);
    // Letting time pass shows that neither completion is called a second time.
    StepSeconds(0.5f);
    EXPECT_EQ(appeared, 1);
    EXPECT_EQ(disappeared, 1);
}

}  // namespace
