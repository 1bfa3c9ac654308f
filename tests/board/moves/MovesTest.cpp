// Tweened entity moves and camera moves, locks and shakes.
#include <gtest/gtest.h>

#include <cmath>

#include "board/camera/CameraExtensions.h"
#include "board/moves/MoveExtensions.h"
#include "board/moves/MoveSystem.h"
#include "board/systems/CameraMoveSystem.h"
#include "shell/services/ITimeService.h"
#include "world/contexts/Contexts.h"

namespace {

using Platform::float3;
using Easing::EaseType;

// Drives the entity mover and the camera mover by hand, one Execute call per frame, without the
// engine fixture. The extension functions attach a move component holding a goal and a duration;
// the systems advance it by this clock's step, write the position and take the component off at
// the end. A pass writes the value for the time elapsed before it and then advances, except that
// the pass reaching the duration writes the goal. Expected values are therefore one step behind
// the number of passes.
class FixedTime : public ITimeService {
public:
    float delta = 0.5f;
    Platform::DateTime Now() override { return {}; }
    float DeltaTime() override { return delta; }
};

class MovesTest : public ::testing::Test {
protected:
    // Only the entity mover is initialized; the camera mover is executed without it.
    void SetUp() override { moves.Initialize(); }
    GameEntity* At(float3 p) {
        GameEntity* e = contexts.game->CreateEntity();
        e->AddPosition(p);
        return e;
    }
    GameEntity* Camera(float3 p, float size) {
        GameEntity* e = contexts.game->CreateEntity();
        // No controller is attached: the camera functions under test work on the entity's
        // components alone.
        e->AddCamera(nullptr);
        e->AddPosition(p);
        e->AddOrtographicSize(size);
        return e;
    }
    Contexts contexts;
    // Declared before the two systems, which are handed its address when they are constructed.
    FixedTime time;
    MoveSystem moves{contexts, &time};
    CameraMoveSystem cameraMoves{contexts, &time};
};

TEST_F(MovesTest, AStraightMoveWritesTheStartFirstAndTheGoalLast) {
    // With steps of 0.25 s the first three passes write the values for 0, 0.25 and 0.5 s. The
    // fourth reaches 1 s and writes the goal.
    time.delta = 0.25f;
    GameEntity* e = At({0, 0, 0});
    MoveExtensions::AddMove(*e, {4, 0, 2}, 1.0f, EaseType::Lerp);
    moves.Execute();
    EXPECT_EQ(e->position()->value, float3(0, 0, 0));
    moves.Execute();
    moves.Execute();
    EXPECT_EQ(e->position()->value, float3(2, 0, 1)) << "the value for 0.5 s, before the third advance";
    ASSERT_TRUE(e->hasMove());
    moves.Execute();
    EXPECT_EQ(e->position()->value, float3(4, 0, 2));
    EXPECT_FALSE(e->hasMove());

    // Zero duration: at the goal on the first pass.
    MoveExtensions::AddMove(*e, {1, 1, 1}, 0.f, EaseType::Lerp);
    moves.Execute();
    EXPECT_EQ(e->position()->value, float3(1, 1, 1));
    EXPECT_FALSE(e->hasMove());
}

TEST_F(MovesTest, AtZeroTimeScaleNothingStepsAndNoNaNIsWritten) {
    GameEntity* e = At({0, 0, 0});
    GameEntity* camera = Camera({0, 0, -10}, 5);
    // A zero duration together with a zero step is the case where progress could become 0 / 0,
    // hence the NaN checks below.
    time.delta = 0;
    MoveExtensions::AddMove(*e, {1, 0, 0}, 0.f, EaseType::Lerp);
    CameraExtensions::MoveCameraWithDuration(*contexts.game, {3, 0, -10}, 2, 0.f, EaseType::Lerp);
    moves.Execute();
    cameraMoves.Execute();
    EXPECT_FALSE(std::isnan(e->position()->value.x));
    EXPECT_FALSE(std::isnan(camera->ortographicSize()->value));
    EXPECT_TRUE(e->hasMove() && camera->hasMoveCamera()) << "waiting for time to move";
    // The first step above zero is enough to finish both moves, since their duration is zero.
    time.delta = 0.1f;
    moves.Execute();
    cameraMoves.Execute();
    EXPECT_EQ(e->position()->value, float3(1, 0, 0));
    EXPECT_FLOAT_EQ(camera->ortographicSize()->value, 2);
}

TEST_F(MovesTest, ACurvedMoveRunsAtZeroAndLandsOnTheGoalsZ) {
    time.delta = 0.25f;
    GameEntity* e = At({0, 0, 5});
    MoveExtensions::AddMove(*e, {4, 0, 3}, 1.0f, EaseType::Lerp, true);
    moves.Execute();
    moves.Execute();
    moves.Execute();
    // Half way: the control point (2, 2) lifts the curve to y = 1.
    EXPECT_EQ(e->position()->value, float3(2, 1, 0));
    EXPECT_FLOAT_EQ(e->position()->value.z, 0);
    moves.Execute();
    EXPECT_EQ(e->position()->value, float3(4, 0, 3));
}

TEST_F(MovesTest, FollowingStopsWhereItIsWhenTheTargetGoesOrIsReused) {
    struct Case {
        const char* name;
        void (*end)(GameEntity& target, GameContext& game);
    };
    const Case cases[] = {
        {"flagged destroyed", [](GameEntity& t, GameContext&) { t.isDestroyed(true); }},
        {"lost its position", [](GameEntity& t, GameContext&) { t.RemovePosition(); }},
        {"destroyed and reused",
         [](GameEntity& t, GameContext& game) {
             t.Destroy();
             game.CreateEntity()->AddPosition({9, 9, 9});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameEntity* mover = At({0, 0, 0});
        GameEntity* target = At({10, 0, 0});
        // The duration comes from the distance to the target without the offset: 10 units at speed
        // 5 are 2 s. The offset only shifts the goal, to (10, 1, 0).
        MoveExtensions::AddMoveWithSpeed(*mover, *target, {0, 1, 0}, 5.f, -1.f, EaseType::Lerp);
        ASSERT_FLOAT_EQ(mover->move()->duration, 2.f);
        moves.Execute();
        moves.Execute();
        // The second pass writes the value for 0.5 s of 2 s, a quarter of the way to (10, 1, 0).
        EXPECT_EQ(mover->position()->value, float3(2.5f, 0.25f, 0));
        // Each way of losing the target happens between two passes, with the move still running.
        c.end(*target, *contexts.game);
        moves.Execute();
        EXPECT_FALSE(mover->hasMove());
        EXPECT_EQ(mover->position()->value, float3(2.5f, 0.25f, 0)) << "no final position";
        mover->Destroy();
    }
}

// The target is the entity as it was when the move was made: its slot handed out again before
// the first pass is not followed, and a new move toward the entity now in that slot is.
TEST_F(MovesTest, AReusedTargetSlotCountsFromTheMoveThatNamedIt) {
    GameEntity* mover = At({0, 0, 0});
    GameEntity* target = At({10, 0, 0});
    MoveExtensions::AddMoveWithSpeed(*mover, *target, {0, 0, 0}, 5.f, -1.f, EaseType::Lerp);
    target->Destroy();
    GameEntity* reused = At({-10, 0, 0});
    // The rest of the test means something only if the same pointer comes back, so this is a hard
    // requirement and not an expectation.
    ASSERT_EQ(reused, target) << "the context hands the same entity object out again";
    moves.Execute();
    EXPECT_FALSE(mover->hasMove()) << "the new entity in the old slot is not the target";
    EXPECT_EQ(mover->position()->value, float3(0, 0, 0));

    // Following the old entity for a pass, then a new move toward the one that took its slot.
    MoveExtensions::AddMoveWithSpeed(*mover, *reused, {0, 0, 0}, 5.f, -1.f, EaseType::Lerp);
    // One pass writes only the start value, so the mover is still at the origin when the second
    // target is destroyed.
    moves.Execute();
    reused->Destroy();
    GameEntity* next = At({0, 10, 0});
    ASSERT_EQ(next, reused);
    MoveExtensions::AddMoveWithSpeed(*mover, *next, {0, 0, 0}, 5.f, -1.f, EaseType::Lerp);
    ASSERT_FLOAT_EQ(mover->move()->duration, 2.f);
    moves.Execute();
    moves.Execute();
    ASSERT_TRUE(mover->hasMove()) << "a valid move toward the new entity is kept";
    // A quarter of the way to (0, 10, 0) after two passes of 0.5 s, so the move heads for the new
    // entity and not for the old place at x = -10.
    EXPECT_EQ(mover->position()->value, float3(0, 2.5f, 0));
}

TEST_F(MovesTest, DurationsFromSpeed) {
    GameEntity* e = At({0, 0, 0});
    // The distance is 5 (a 3-4-5 triangle). A cap of -1 means that there is none.
    MoveExtensions::AddMoveWithSpeed(*e, {3, 4, 0}, 0.f, -1.f, EaseType::Lerp);
    EXPECT_FLOAT_EQ(e->move()->duration, 5.f) << "speed 0 counts as 1, no cap";
    // At speed 1 the move would take 5 s and the cap cuts it to 2. It is added while the first one
    // still runs and takes its place.
    MoveExtensions::AddMoveWithSpeed(*e, {3, 4, 0}, 1.f, 2.f, EaseType::Lerp);
    EXPECT_FLOAT_EQ(e->move()->duration, 2.f);

    Camera({0, 0, -10}, 5);
    GameEntity* camera = contexts.game->cameraEntity();
    // Moving covers 4 units and zooming 7 - 5 = 2, both at speed 2. The goal's z of 99 is ignored.
    CameraExtensions::MoveCamera(*contexts.game, {4, 0, 99}, 7, 2.f, -1.f, EaseType::Lerp);
    EXPECT_FLOAT_EQ(camera->moveCamera()->duration, 2.f) << "the longer of 2 s of moving and 1 s of zooming";
    EXPECT_EQ(camera->moveCamera()->targetPosition, float3(4, 0, -10)) << "the camera keeps its z";
    // The same 2 s again, now cut by a cap of 1 s.
    CameraExtensions::MoveCamera(*contexts.game, {4, 0, 0}, 7, 2.f, 1.f, EaseType::Lerp);
    EXPECT_FLOAT_EQ(camera->moveCamera()->duration, 1.f);
}

TEST_F(MovesTest, LocksCountAndShakesKeepTheLongerDuration) {
    CameraExtensions::LockCamera(*contexts.game);  // no camera entity: ignored
    GameEntity* camera = Camera({0, 0, -10}, 5);
    CameraExtensions::LockCamera(*contexts.game);
    CameraExtensions::LockCamera(*contexts.game);
    CameraExtensions::UnlockCamera(*contexts.game);
    ASSERT_TRUE(camera->hasLockCamera());
    EXPECT_EQ(camera->lockCamera()->counter, 1);
    CameraExtensions::UnlockCamera(*contexts.game);
    // One unlock more than there were locks. It finds no component and is ignored, so the count
    // does not drop below zero.
    CameraExtensions::UnlockCamera(*contexts.game);
    EXPECT_FALSE(camera->hasLockCamera());

    CameraExtensions::ShakeCamera(*contexts.game, 0.5f);
    // A shorter shake does not cut the running one; only a longer request raises the duration.
    CameraExtensions::ShakeCamera(*contexts.game, 0.2f);
    EXPECT_FLOAT_EQ(camera->cameraShake()->duration, 0.5f);
    CameraExtensions::ShakeCamera(*contexts.game, 0.8f);
    EXPECT_FLOAT_EQ(camera->cameraShake()->duration, 0.8f);
}

// A NaN or infinite time would never end (and a NaN goal put the thing nowhere): such a move or
// shake is refused, and a running one is left as it was.
TEST_F(MovesTest, TimesAndGoalsThatAreNotFiniteAreRefused) {
    GameEntity* camera = Camera({0, 0, -10}, 5);
    GameEntity* e = At({0, 0, 0});
    for (float bad : {NAN, INFINITY, -INFINITY}) {
        SCOPED_TRACE(bad);
        CameraExtensions::ShakeCamera(*contexts.game, bad);
        EXPECT_FALSE(camera->hasCameraShake());
        // The three camera calls put the bad value in the duration, in the goal position and in
        // the zoom, and each alone is enough to refuse the move.
        CameraExtensions::MoveCameraWithDuration(*contexts.game, {1, 1, 1}, 5, bad, EaseType::Lerp);
        CameraExtensions::MoveCameraWithDuration(*contexts.game, {bad, 1, 1}, 5, 1.f, EaseType::Lerp);
        CameraExtensions::MoveCamera(*contexts.game, {1, 1, 1}, bad, 1.f, -1.f, EaseType::Lerp);
        EXPECT_FALSE(camera->hasMoveCamera());
        MoveExtensions::AddMove(*e, {1, 1, 1}, bad, EaseType::Lerp);
        MoveExtensions::AddMove(*e, {1, bad, 1}, 1.f, EaseType::Lerp);
        // Here the bad value is only the cap. The duration comes from the distance at speed 1,
        // about 1.73 s, which is finite, so this move is accepted where the two before it are not.
        MoveExtensions::AddMoveWithSpeed(*e, {1, 1, 1}, 0.f, bad, EaseType::Lerp);  // infinite cap: speed 1
        EXPECT_TRUE(e->hasMove());
        // Taken off so that the next bad value starts on an entity without a move.
        e->RemoveMove();
    }
    CameraExtensions::ShakeCamera(*contexts.game, 0.5f);
    CameraExtensions::ShakeCamera(*contexts.game, NAN);
    EXPECT_FLOAT_EQ(camera->cameraShake()->duration, 0.5f);
}

TEST_F(MovesTest, ACameraMoveEasesPositionAndZoomTogether) {
    time.delta = 0.25f;
    GameEntity* camera = Camera({0, 0, -10}, 4);
    CameraExtensions::MoveCameraWithDuration(*contexts.game, {2, 2, -10}, 8, 1.f, EaseType::Lerp);
    cameraMoves.Execute();
    EXPECT_FLOAT_EQ(camera->ortographicSize()->value, 4);
    cameraMoves.Execute();
    cameraMoves.Execute();
    // The third pass writes the value for 0.5 s, half way for both: (1, 1) on the way to (2, 2),
    // and a size of 6 between 4 and 8.
    EXPECT_EQ(camera->position()->value, float3(1, 1, -10));
    EXPECT_FLOAT_EQ(camera->ortographicSize()->value, 6);
    EXPECT_TRUE(camera->hasMoveCamera());
    cameraMoves.Execute();
    EXPECT_EQ(camera->position()->value, float3(2, 2, -10));
    EXPECT_FALSE(camera->hasMoveCamera());
}

}  // namespace
