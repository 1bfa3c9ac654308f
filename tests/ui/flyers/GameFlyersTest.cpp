// The game's flight behaviours end once each, on time, through the flying-object module.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/flyers/BezierFlyingObject.h"
#include "ui/flyers/BoardFlyingObject.h"
#include "ui/flyers/CurvedFlyingObject.h"
#include "ui/flyers/GameFlyingObjectData.h"
#include "ui/flyers/NewAreaTextFlyingObject.h"
#include "ui/flyers/RemainingMoveFlyingObject.h"
#include "ui/flyers/StarFlyingObject.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/widgets/UiKit.h"

namespace {

using Platform::GameObject;

// Flies one flight at a time on a 540 x 960 canvas in simulated frames. A test registers a
// template under a path, prepares the data and lets Fly step the clock until the flight has ended.
class GameFlyersTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::Screen::SetSize(540, 960);
        GameObject* canvas = UiKit::Canvas(nullptr, "FlightCanvas", 50);
        // The canvas is switched off while the module is added, so targetRoot is set before the
        // canvas becomes active and before Initialize runs.
        canvas->SetActive(false);
        module = canvas->AddComponent<FlyingObjectModule>();
        module->targetRoot = canvas;
        canvas->SetActive(true);
        module->Initialize();
    }
    template <typename T>
    static void Register(const std::string& path, std::function<void(T&, GameObject*)> setup) {
        Platform::Prefab::Register(path, [setup](Platform::Transform* parent) {
            GameObject* go = UiKit::Node(parent, "Flyer");
            setup(*go->AddComponent<T>(), go);
            return go;
        });
    }
    // Seconds from the start until the flight arrived, or -1.
    float Fly(const std::shared_ptr<FlyingObjectData>& data, float limit = 5) {
        int reached = 0;
        float at = -1;
        const float start = Platform::Time::time();
        // The callback writes to locals of Fly, so it must not fire after Fly has returned.
        data->onReached = [&] {
            ++reached;
            at = Platform::Time::time() - start;
        };
        module->CreateFlyingObject(data);
        // Steps one frame at a time, so the default limit of 5 s gives at most 300 steps. The loop
        // waits for isDestroyed and not for the arrival, so a flight that arrives but never ends
        // fails below.
        for (int i = 0; i < static_cast<int>(limit * 60) && !data->isDestroyed; ++i) StepFrames(1);
        EXPECT_EQ(reached, 1) << data->assetPath;
        EXPECT_TRUE(data->isDestroyed) << data->assetPath;
        return at;
    }
    // Sets a long diagonal way: from 0.2, 0.2 to 0.8, 0.9 is 324 by 672 canvas units, about 746.
    // It fills the passed object itself, which may be of a derived data type.
    static std::shared_ptr<FlyingObjectData> From(std::shared_ptr<FlyingObjectData> data, const std::string& path) {
        data->assetPath = path;
        data->startViewportPosition = {0.2f, 0.2f, 0};
        data->endViewportPosition = {0.8f, 0.9f, 0};
        data->xPercent = 0.5f;
        return data;
    }
    FlyingObjectModule* module = nullptr;
};

TEST_F(GameFlyersTest, EveryFlightArrivesOnceAndPassesItsHalfway) {
    Register<BezierFlyingObject>("T/Bezier", [](BezierFlyingObject& f, GameObject* go) {
        f.image = go->AddComponent<Platform::Ui::Image>();
    });
    Register<CurvedFlyingObject>("T/Curved", [](CurvedFlyingObject& f, GameObject*) { f.endingScale = {0.5f, 0.5f, 1}; });
    Register<StarFlyingObject>("T/Star", [](StarFlyingObject& f, GameObject* go) {
        f.starImage = go->AddComponent<Platform::Ui::Image>();
        f.rotateSpeed = 90;
    });
    Register<RemainingMoveFlyingObject>("T/Spark", [](RemainingMoveFlyingObject&, GameObject*) {});
    for (const char* path : {"T/Bezier", "T/Curved", "T/Star", "T/Spark"}) {
        SCOPED_TRACE(path);
        auto data = From(std::make_shared<FlyingObjectData>(), path);
        int halfway = 0;
        data->onXPercentReached = [&] { ++halfway; };
        EXPECT_GT(Fly(data), 0);
        // The plain curve does not report a fraction of its way.
        EXPECT_EQ(halfway, std::string(path) == "T/Bezier" ? 0 : 1);
    }
}

TEST_F(GameFlyersTest, ABoardPieceLandsWithinItsLongestDuration) {
    // Distance over speed, capped by the third argument: 1000 / 100 is 10 s and becomes 0.5, while
    // 100 / 400 stays 0.25.
    EXPECT_FLOAT_EQ(BoardFlyingObject::Duration(1000, 100, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(BoardFlyingObject::Duration(100, 400, 0.5f), 0.25f);
    Register<BoardFlyingObject>("T/Board", [](BoardFlyingObject& f, GameObject*) {
        f.speed = 100;
        f.maxDuration = 0.5f;
    });
    auto data = From(std::make_shared<BoardFlyingObjectData>(), "T/Board");
    // At speed 100 the way of about 746 units would take over 7 s, so the cap of 0.5 s decides.
    // The tolerance is one and a half frames because time moves in frame steps.
    EXPECT_NEAR(Fly(data), 0.5f, 1.5f / 60);
}

TEST_F(GameFlyersTest, TheNewAreaBannerHoldsForItsLetters) {
    EXPECT_FLOAT_EQ(NewAreaTextFlyingObject::HoldSeconds(10), 1.2f);
    Register<NewAreaTextFlyingObject>(NewAreaTextFlyingObject::Asset, [](NewAreaTextFlyingObject& f, GameObject* go) {
        GameObject* label = UiKit::Node(go->transform(), "Text");
        f.textGroup = {label->AddComponent<Platform::Ui::Text>()};
        f.canvasGroup = go->AddComponent<Platform::Ui::CanvasGroup>();
    });
    auto data = std::make_shared<TextFlyingObjectData>();
    data->assetPath = NewAreaTextFlyingObject::Asset;
    data->text = "Garden";
    const float at = Fly(data, 10);
    // The flight is over and its instance switched off, so the search has to include inactive
    // objects.
    auto* banner = dynamic_cast<NewAreaTextFlyingObject*>(
        Platform::Object::FindObjectOfType<NewAreaTextFlyingObject>(true));
    ASSERT_NE(banner, nullptr);
    const int letters = banner->textGroup[0]->characterCount();
    // Garden has six letters, yet the label holds more characters, so the expected time is worked
    // out from the label and not from data->text.
    EXPECT_GT(letters, 6);
    // 0.3 s in, the hold, then the letters shrink away.
    EXPECT_NEAR(at, 0.3f + NewAreaTextFlyingObject::HoldSeconds(letters) + 0.05f * letters + 0.4f, 3.f / 60);
}

}  // namespace
