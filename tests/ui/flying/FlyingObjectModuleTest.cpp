// The flying-object module on a full-screen canvas: listing, starting, arrival, cancelling,
// targets and the text flight.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/pools/GameObjectPool.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/flying/DefaultFlyingObject.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/FlyingObjectTarget.h"
#include "ui/flying/TextFlyingObject.h"
#include "ui/widgets/UiKit.h"

namespace {

using Platform::GameObject;
using Platform::float2;
using Platform::float3;

// These paths name the templates and also appear in the trace entries, as in
// "created:Test/Straight".
constexpr const char* Straight = "Test/Straight";
constexpr const char* Floating = "Test/Text";

// Sets up a 540 x 960 canvas with one layer, a fixed and a dynamic target, and two flight
// templates. Module events and target arrivals are written to one trace, so a test can compare
// their order across both sources.
class FlyingObjectModuleTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::Screen::SetSize(540, 960);
        Platform::Prefab::Register(Straight, [](Platform::Transform* parent) {
            GameObject* go = UiKit::Node(parent, "Straight");
            go->AddComponent<DefaultFlyingObject>()->speed = 600;
            return go;
        });
        Platform::Prefab::Register(Floating, [](Platform::Transform* parent) {
            GameObject* go = UiKit::Node(parent, "Text");
            auto* flight = go->AddComponent<TextFlyingObject>();
            flight->text = go->AddComponent<Platform::Ui::Text>();
            flight->canvasGroup = go->AddComponent<Platform::Ui::CanvasGroup>();
            flight->movementScale = 100;
            // The movement curve ends at 0.5 s and the alpha curve at 1 s. The different lengths
            // let the text test see which of them decides the end. A movement value of 1 means 100
            // units of height through movementScale.
            flight->movementCurve = Platform::AnimationCurve::Linear(0, 0, 0.5f, 1);
            flight->alphaCurve = Platform::AnimationCurve::Linear(0, 1, 1, 0);
            return go;
        });
        canvas = UiKit::Canvas(nullptr, "FlightCanvas", 50);
        // The canvas stays off until the module has its root, its layers and its targets. Then it
        // is activated, its size is brought up to date, and Initialize comes last.
        canvas->SetActive(false);
        GameObject* layer = UiKit::Node(canvas->transform(), "Layer");
        UiKit::Stretch(layer);
        module = canvas->AddComponent<FlyingObjectModule>();
        module->targetRoot = canvas;
        module->layers = {{"Default", layer->transform()}};
        layerTransform = layer->transform();
        // A counter icon at the upper right and a dynamic one at the lower left.
        gold = AddTarget("gold", {270 - 40, 480 - 40}, false);
        // Positions count from the canvas centre, so this target sits at -230, -440 and the gold
        // one at 230, 440. The tests below expect these numbers as the ends of flights.
        moving = AddTarget("moving", {-270 + 40, -480 + 40}, true);
        canvas->SetActive(true);
        Platform::Ui::Canvas::UpdateRootCanvases();
        module->Initialize();
        // The three events share one signature, so one loop subscribes to them and tells them
        // apart by address.
        for (auto* event : {&module->OnFlyingObjectCreated, &module->OnFlyingObjectReached, &module->OnFlyingObjectDestroyed}) {
            const char* name = event == &module->OnFlyingObjectCreated   ? "created"
                               : event == &module->OnFlyingObjectReached ? "reached"
                                                                          : "destroyed";
            // The name is captured by value; it points to a string literal, so it stays valid
            // after the loop variable is gone.
            event->Add([this, name](FlyingObjectModule*, const FlyingObjectEventArgs& e) {
                trace.push_back(std::string(name) + ":" + e.data->assetPath);
            });
        }
    }

    // Anchors the target at the canvas centre, which makes position an offset from there. Its
    // arrival handler keeps a copy of the id and writes, for example, "target:gold".
    FlyingObjectTarget* AddTarget(const std::string& id, float2 position, bool dynamic) {
        GameObject* go = UiKit::Node(canvas->transform(), "Target_" + id);
        UiKit::Place(go, {0.5f, 0.5f}, position, {40, 40});
        auto* target = go->AddComponent<FlyingObjectTarget>();
        target->id = id;
        target->dynamic = dynamic;
        target->onReached.Add([this, id] { trace.push_back("target:" + id); });
        return target;
    }

    // Leaves the end point unset: a flight with a target takes its end from the target, and one
    // without needs endViewportPosition from the test.
    static std::shared_ptr<FlyingObjectData> Flight(const std::string& path, float3 start, const std::string& target = "") {
        auto data = std::make_shared<FlyingObjectData>();
        data->assetPath = path;
        data->startViewportPosition = start;
        data->targetId = target;
        return data;
    }

    GameObject* canvas = nullptr;
    FlyingObjectModule* module = nullptr;
    Platform::Transform* layerTransform = nullptr;
    FlyingObjectTarget* gold = nullptr;
    FlyingObjectTarget* moving = nullptr;
    std::vector<std::string> trace;
};

TEST_F(FlyingObjectModuleTest, ViewportPointsMapOntoTheCanvasAroundItsCentre) {
    auto* rect = dynamic_cast<Platform::Ui::RectTransform*>(canvas->transform());
    // The mapping is (viewport - 0.5) times the canvas size: 0.25 gives -0.25 * 540 = -135. A
    // value outside 0 to 1 is not clamped, so 1.5 gives 960, and the depth of 5 in the first row
    // has no effect.
    const struct {
        float3 viewport;
        float2 canvas;
    } cases[] = {{{0, 0, 5}, {-270, -480}}, {{0.5f, 0.5f, 0}, {0, 0}}, {{1, 1, 0}, {270, 480}}, {{0.25f, 1.5f, 0}, {-135, 960}}};
    for (const auto& c : cases) {
        const float2 p = FlyingObjectData::ViewportToCanvasPoint(*rect, c.viewport);
        EXPECT_FLOAT_EQ(p.x, c.canvas.x);
        EXPECT_FLOAT_EQ(p.y, c.canvas.y);
    }
}

// Follows one flight through its whole life: instance under the layer, created event, steps,
// arrival, end, and return of the instance to the pool.
TEST_F(FlyingObjectModuleTest, AFlightFliesToItsTargetThenEndsAndPoolsItsInstance) {
    auto data = Flight(Straight, {0.5f, 0.5f, 0}, "gold");
    int xPercentCalls = 0;
    data->onXPercentReached = [&] { ++xPercentCalls; };
    int dataReached = 0;
    data->onReached = [&] { ++dataReached; };
    module->CreateFlyingObject(data);

    ASSERT_TRUE(data->gameObject);
    // The raw pointer is kept because the instance is checked again after the flight has ended.
    GameObject* instance = data->gameObject.Get();
    EXPECT_TRUE(instance->activeSelf()) << "placed and flying before the created event";
    EXPECT_EQ(instance->transform()->parent(), layerTransform);
    EXPECT_EQ(trace, std::vector<std::string>{"created:Test/Straight"});
    // The end is the target's pixel position over the screen, turned into canvas units.
    EXPECT_NEAR(data->EndCanvasPosition.x, 230, 0.01f);
    EXPECT_NEAR(data->EndCanvasPosition.y, 440, 0.01f);
    ASSERT_EQ(module->GetFlyingObjectsWithId(Straight)->size(), 1u);

    StepFrames(1);
    EXPECT_EQ(xPercentCalls, 1) << "xPercent 0 is passed on the first step with time";
    // Twenty frames in total are a third of a second, less than the flight needs, so it must be
    // somewhere between the centre and x = 230. The fraction callback must not repeat meanwhile.
    StepFrames(19);
    EXPECT_EQ(xPercentCalls, 1);
    const float3 mid = instance->transform()->localPosition();
    EXPECT_GT(mid.x, 0);
    EXPECT_LT(mid.x, 230);
    StepSeconds(1.5f);  // 505 units at 600 per second
    EXPECT_TRUE(data->isReached);
    EXPECT_TRUE(data->isDestroyed);
    EXPECT_EQ(dataReached, 1);
    // The target hears of the arrival before the module's reached event, and destroyed comes last.
    EXPECT_EQ(trace, (std::vector<std::string>{"created:Test/Straight", "target:gold", "reached:Test/Straight",
                                               "destroyed:Test/Straight"}));
    EXPECT_FALSE(module->HasFlyingObject());
    EXPECT_FALSE(instance->activeSelf());
    // The pool counts by template, so the prefab is looked up by the same path the flight used.
    EXPECT_EQ(Zelt::Framework::Utils::GameObjectPool::Instance().CountInactive(Platform::Prefab::Find(Straight)), 1u);
}

// With equal start and end the flight is finished inside CreateFlyingObject. A listener of the
// created event can therefore receive data that is already reached and destroyed. No target entry
// appears, because the flight has no target.
TEST_F(FlyingObjectModuleTest, AFlightWithoutDistanceArrivesInItsFirstStepBeforeTheCreatedEvent) {
    auto data = Flight(Straight, {0.5f, 0.5f, 0});
    data->endViewportPosition = {0.5f, 0.5f, 0};
    module->CreateFlyingObject(data);
    EXPECT_TRUE(data->isReached);
    EXPECT_TRUE(data->isDestroyed);
    EXPECT_EQ(trace, (std::vector<std::string>{"reached:Test/Straight", "destroyed:Test/Straight", "created:Test/Straight"}));
    EXPECT_FALSE(module->HasFlyingObject());
}

TEST_F(FlyingObjectModuleTest, APausedFlightIsListedWithoutInstanceAndStartsOnce) {
    auto data = Flight(Straight, {0, 0, 0}, "gold");
    // The second argument creates the flight paused: it is listed at once, but its instance is
    // made on ResumeFlyingObject.
    module->CreateFlyingObject(data, true);
    EXPECT_TRUE(module->HasFlyingObject());
    EXPECT_EQ(module->GetFlyingObjectsWithId(Straight)->front(), data);
    EXPECT_FALSE(data->gameObject);
    // A flight that was not started yet ignores the cancel, stays listed and can still be resumed.
    module->CancelFlyingObject(data, false);  // nothing to cancel yet
    EXPECT_FALSE(data->isDestroyed);
    EXPECT_TRUE(module->HasFlyingObject());

    module->ResumeFlyingObject(data);
    GameObject* first = data->gameObject.Get();
    ASSERT_NE(first, nullptr);
    module->ResumeFlyingObject(data);
    EXPECT_EQ(data->gameObject.Get(), first) << "a started flight is not started again";
    StepSeconds(2);
    EXPECT_TRUE(data->isDestroyed);
    module->ResumeFlyingObject(data);
    // After the end the data may have no instance or still refer to the one that was switched off;
    // both are accepted, as long as nothing is flying.
    EXPECT_FALSE(data->gameObject && data->gameObject->activeSelf()) << "an ended flight is not started again";
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "reached:Test/Straight"), 1);
}

// Covers a path that was never registered and a builder that throws. In both cases the module logs
// the same error and ends the flight with its normal events, so code that waits for the arrival is
// not left waiting.
TEST_F(FlyingObjectModuleTest, AMissingOrThrowingTemplateEndsTheFlightAtOnceWithItsEvents) {
    Platform::Prefab::Register("Test/Throwing", [](Platform::Transform*) -> GameObject* {
        throw std::runtime_error("the sprite does not read");
    });
    for (const std::string path : {"Test/Missing", "Test/Throwing"}) {
        trace.clear();
        auto data = Flight(path, {0.5f, 0.5f, 0}, "gold");
        auto later = Flight(Straight, {0.5f, 0.5f, 0}, "gold");
        module->CreateFlyingObject(data, true);
        module->CreateFlyingObject(later, true);
        // Clears the log after the paused creation, so the error found below must come from the
        // resume.
        ClearLog();
        // Resumed as the reward entries' collect does: one after the other in one call.
        EXPECT_NO_THROW({
            module->ResumeFlyingObject(data);
            module->ResumeFlyingObject(later);
        }) << path;
        EXPECT_TRUE(HasLog("Flying object template not found: " + path, Platform::LogType::Error)) << path;
        EXPECT_TRUE(data->isReached) << path;
        EXPECT_TRUE(data->isDestroyed) << path;
        // The path still has a list after its flight has gone, and that list is empty.
        EXPECT_EQ(module->GetFlyingObjectsWithId(path)->size(), 0u) << path << ": unlisted";
        // Both created entries come from the paused creation. The second flight has started but
        // not arrived, so the one target entry belongs to the failed flight.
        EXPECT_EQ(trace, (std::vector<std::string>{"created:" + path, "created:Test/Straight", "target:gold",
                                                   "reached:" + path, "destroyed:" + path}));
        ASSERT_TRUE(later->gameObject) << path << ": the next flight is not held up by it";
        StepSeconds(2);
        EXPECT_TRUE(later->isReached) << path;
        EXPECT_FALSE(module->HasFlyingObject()) << path;
    }
}

// Both modes set the flags, switch off the instance and unlist the flight. They differ in the
// events: a loud cancel tells the target and the listeners of the module, a silent one tells
// nobody.
TEST_F(FlyingObjectModuleTest, CancellingEndsAFlightAtOnceLoudlyOrSilently) {
    for (const bool silent : {false, true}) {
        trace.clear();
        auto data = Flight(Straight, {0, 0, 0}, "gold");
        int calls = 0;
        data->onReached = [&] { ++calls; };
        module->CreateFlyingObject(data);
        // Three frames are 0.05 s, so the cancel hits the flight well before its arrival.
        StepFrames(3);
        GameObject* instance = data->gameObject.Get();
        module->CancelFlyingObject(data, silent);
        EXPECT_TRUE(data->isReached && data->isDestroyed);
        EXPECT_FALSE(instance->activeSelf());
        EXPECT_FALSE(module->HasFlyingObject());
        // Steps past the normal arrival time, which would show a movement that was still running
        // after the cancel.
        StepSeconds(2);
        // The data's own onReached stays quiet even after a loud cancel, although the module's
        // reached event is raised.
        EXPECT_EQ(calls, 0) << "no callback after a cancel";
        const std::vector<std::string> loud{"created:Test/Straight", "target:gold", "reached:Test/Straight",
                                            "destroyed:Test/Straight"};
        EXPECT_EQ(trace, silent ? std::vector<std::string>{"created:Test/Straight"} : loud) << "silent " << silent;
        module->CancelFlyingObject(data, silent);  // a second cancel does nothing
    }
    // The second round reuses the instance pooled by the first, and the repeated cancels do not
    // return it again. A count of 2 would mean that one of these failed.
    EXPECT_EQ(Zelt::Framework::Utils::GameObjectPool::Instance().CountInactive(Platform::Prefab::Find(Straight)), 1u)
        << "the one instance went back once each time";
}

TEST_F(FlyingObjectModuleTest, ADynamicTargetReaimsOnlyTheFlightsAimedAtIt) {
    auto toward = Flight(Straight, {0.5f, 0.5f, 0}, "moving");
    // The start position is left at its default because startId takes it from the moving target
    // instead, which gives x = -230.
    auto from = Flight(Straight, {}, "gold");
    from->startId = "moving";
    auto elsewhere = Flight(Straight, {0.5f, 0.5f, 0}, "gold");
    for (auto& d : {toward, from, elsewhere}) module->CreateFlyingObject(d);
    // Both positions are copied before the target moves, to compare with afterwards.
    const float2 fromStart = from->StartCanvasPosition;
    const float2 elsewhereEnd = elsewhere->EndCanvasPosition;
    EXPECT_NEAR(fromStart.x, -230, 0.01f);

    // The target is anchored at the centre, so its new anchored position is also the expected end
    // in canvas units.
    UiKit::RectOf(moving->gameObject())->anchoredPosition({100, -300});
    // One frame is enough for the module to notice the move and pass the new end to the flight.
    StepFrames(1);
    EXPECT_NEAR(toward->EndCanvasPosition.x, 100, 0.01f);
    EXPECT_NEAR(toward->EndCanvasPosition.y, -300, 0.01f);
    EXPECT_NEAR(from->StartCanvasPosition.x, fromStart.x, 0.01f) << "a flight from the target keeps its start";
    EXPECT_NEAR(elsewhere->EndCanvasPosition.x, elsewhereEnd.x, 0.01f);
    StepSeconds(2);
    // The flight has ended by now, but its instance still stands where it stopped. The margin of
    // 25 units is wide because the aim changed after the flight had begun.
    EXPECT_NEAR(toward->gameObject->transform()->localPosition().x, 100, 25) << "the straight flight followed";
}

TEST_F(FlyingObjectModuleTest, TheTextFlightRunsUntilBothCurvesEnd) {
    auto data = std::make_shared<TextFlyingObjectData>();
    data->assetPath = Floating;
    data->text = "+5";
    data->startViewportPosition = {0.5f, 0.5f, 0};
    module->CreateFlyingObject(data);
    GameObject* instance = data->gameObject.Get();
    EXPECT_EQ(instance->GetComponent<Platform::Ui::Text>()->text(), "+5");
    // At 0.75 s the movement curve has been over for a quarter of a second, so the height stays at
    // 1 * 100. The alpha has fallen to 1 - 0.75 = 0.25.
    StepSeconds(0.75f);
    EXPECT_FALSE(data->isReached) << "the alpha curve is longer";
    EXPECT_NEAR(instance->transform()->localPosition().y, 100, 0.01f) << "held at its last height";
    EXPECT_NEAR(instance->GetComponent<Platform::Ui::CanvasGroup>()->alpha(), 0.25f, 0.05f);
    // Brings the time to 1.05 s, just past the end of the alpha curve.
    StepSeconds(0.3f);
    EXPECT_TRUE(data->isReached);
    EXPECT_TRUE(data->isDestroyed);
}

// Uses a second module, so the refused layers do not disturb the one from the fixture. The
// exception comes from the repeated id; both transforms are null.
TEST_F(FlyingObjectModuleTest, TwoLayersWithOneIdAreRefused) {
    GameObject* go = UiKit::Node(nullptr, "Other");
    auto* other = go->AddComponent<FlyingObjectModule>();
    other->targetRoot = go;
    other->layers = {{"Default", nullptr}, {"Default", nullptr}};
    EXPECT_THROW(other->Initialize(), Platform::DuplicateKeyException);
    // A layer that is not there places the instance under the root.
    EXPECT_EQ(module->GetLayerTransform("Top"), canvas->transform());
    // An empty id stands for the layer named Default.
    EXPECT_EQ(module->GetLayerTransform(""), layerTransform);
}

}  // namespace
