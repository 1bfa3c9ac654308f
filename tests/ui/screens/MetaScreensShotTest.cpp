// Pictures of the meta-game's screens in both themes: the currency panel, the reward popup and
// coins in mid-air, written to <build>/screenshots/ and checked for what must be on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/script/FunctionData.h"
#include "framework/script/ZeltScript.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "tests/meta/MetaUIFixture.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/screens/RewardPopup.h"
#include "ui/views/UIHelper.h"
#include "ui/views/UIViews.h"
#include "ui/widgets/UiPalette.h"

namespace {

namespace fs = std::filesystem;
using Zelt::Framework::Utils::ZeltScript::FunctionData;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;

// Adds a renderer, the "AddCurrency" script function and an output folder to the meta UI fixture.
// A picture is checked only for having been saved; what must be on screen is asserted separately,
// from the live texts and the flying-object module.
class MetaScreensShotTest : public MetaUIFixture {
protected:
    void SetUp() override {
        MetaUIFixture::SetUp();
        // Shot needs a running renderer. If this fails, gtest skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(Platform::Render::Renderer::Initialize());
        ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
        shots = fs::path(TESSERA_BINARY_DIR) / "screenshots";
        fs::create_directories(shots);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the renderer goes while the engine under it is still up.
        Platform::Render::Renderer::Shutdown();
        MetaUIFixture::TearDown();
    }
    // Captures at the current screen size over the theme's background colour, so UiPalette::Use
    // has to come first. A failed save is reported but does not stop the test.
    Platform::Render::PixelImage Shot(const std::string& name) {
        Platform::Render::RenderTexture target(Platform::Screen::width(), Platform::Screen::height());
        auto image = target.Capture(UiPalette::Get("background"));
        EXPECT_TRUE(image.SavePNG((shots / (name + ".png")).string())) << name;
        return image;
    }
    // The text of the active object `objectName` under an object `parentName`.
    static std::string TextOf(const std::string& parentName, const std::string& objectName) {
        // The parent's name is part of the match because different counters can hold children of
        // the same name. A match without a Text is passed over.
        for (Platform::GameObject* g : Platform::GameObject::All(false))
            if (g->name() == objectName && g->activeInHierarchy() && g->transform()->parent() &&
                g->transform()->parent()->gameObject()->name() == parentName)
                if (auto* text = g->GetComponent<Platform::Ui::Text>()) return text->text();
        // A readable marker, so that a missing object shows up as a failed comparison.
        return "<none>";
    }
    fs::path shots;
};

TEST_F(MetaScreensShotTest, CurrencyPanelRewardPopupAndCoinsInFlight) {
    // Both passes share one scene, so each sets its amounts anew (gold ends the first at 1350) and
    // ends with no coin in flight and the panel hidden.
    for (const std::string theme : {"light", "dark"}) {
        SCOPED_TRACE(theme);
        UiPalette::Use(theme);
        CurrencyExtensions::SetCurrency(meta(), "gold", 1250);
        CurrencyExtensions::SetCurrency(meta(), "energy", 3);
        CurrencyExtensions::SetCurrency(meta(), "star", 12);
        // The panel is expected to show the time left: 1800 - 600 = 1200 seconds, which is
        // "20:00".
        Currency("energy")->ReplaceCurrencyRecharge(600, 1800);
        UIViews::Panel::Currency.Show();
        Seconds(0.5f);
        Shot("currency_panel_" + theme);
        EXPECT_EQ(TextOf("Lives", "Time"), "20:00");

        FunctionData data;
        data.source = "screenshot";
        // Executing the functions grants the currencies and records them in data, which the popup
        // is then built from.
        for (auto& f : ZeltScript::ParseFunctions(
                 "#AddCurrency(currency: \"gold\", amount: 100) #AddCurrency(currency: \"star\", amount: 3)"))
            f->Execute(data);
        UIHelper::ShowRewardPopup("default", {&data});
        Seconds(1.2f);
        Shot("reward_popup_" + theme);
        EXPECT_TRUE(Open("reward_popup"));

        Platform::Object::FindObjectOfType<RewardPopup>(true)->ClosePopup();
        // Once the popup is gone no popup lays the panels out: show the counters the coins fly to.
        Seconds(0.3f);
        UIViews::Panel::Currency.Show();
        Seconds(0.6f);
        Shot("coin_flight_" + theme);
        int flying = 0;
        // A coin counts as flying once it has an active object and until it has reached its
        // counter.
        for (const auto& coin : *module->GetFlyingObjectsWithId("Prefabs/UI/FlyingObjects/Gold"))
            if (coin->gameObject && coin->gameObject->activeInHierarchy() && !coin->isReached) ++flying;
        EXPECT_GT(flying, 0) << "coins are in the air";
        // Time for the last coin to land; the counter then shows 1250 + 100.
        Seconds(3);
        EXPECT_FALSE(module->HasFlyingObject());
        EXPECT_EQ(TextOf("Gold", "Amount"), "1350") << "the gold counter caught up";
        UIViews::Panel::Currency.Hide();
        Seconds(0.5f);
    }
}

}  // namespace
