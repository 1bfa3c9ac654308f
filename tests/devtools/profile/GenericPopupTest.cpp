/*
 * Drives the profile popup through button clicks and checks that a button's action and its closing
 * are separate choices, that a new Show replaces the old title and list, and that both colour
 * themes can be drawn to PNG files. Each test starts from a popup built from its template and
 * still hidden; Show fills and opens it, and Button(i) reaches the buttons in its list.
 */
#include "devtools/profile/GenericPopup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/profile/GenericButton.h"
#include "framework/pools/ListController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/widgets/UiPalette.h"

namespace {

namespace fs = std::filesystem;
using Zelt::Dev::ProfileTool::ButtonDescription;
using Zelt::Dev::ProfileTool::GenericButton;
using Zelt::Dev::ProfileTool::GenericPopup;

class ProfilePopupTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseRealAssets();
        UiPalette::Reset();
        Platform::Screen::SetSize(540, 960);
        GenericPopup::RegisterTemplates();
        Platform::Object::Instantiate(GenericPopup::TemplatePath);
        // The popup starts inactive, so the search needs true to include hidden objects; without
        // it popup would stay null and the assertion below would stop the test.
        popup = Platform::Object::FindObjectOfType<GenericPopup>(true);
        ASSERT_NE(popup, nullptr);
    }
    GenericButton* Button(int i) { return popup->buttonList->Item(i).Go()->GetComponent<GenericButton>(); }
    bool Shown() const { return popup->gameObject()->activeSelf(); }
    GenericPopup* popup = nullptr;
};

TEST_F(ProfilePopupTest, ButtonsRunTheirActionAndCloseOnlyWhenAsked) {
    EXPECT_FALSE(Shown());
    std::vector<std::string> order;
    // The last field of a description decides whether a click also closes the popup. The third
    // button's lambda looks at activeSelf while it runs, which records the order of action and
    // closing.
    popup->Show("Profile", {{"Keep open", [&] { order.push_back("keep"); }, false},
                            {"Do nothing", {}, false},
                            {"Close after", [&] { order.push_back(popup->gameObject()->activeSelf() ? "ran open" : "ran closed"); }, true}});
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popup->textField->text(), "Profile");
    ASSERT_EQ(popup->buttonList->Length(), 3);
    EXPECT_EQ(Button(0)->textField->text(), "Keep open");
    Button(0)->Click();
    // An empty action is legal: the click must neither fail nor close the popup.
    Button(1)->Click();
    EXPECT_TRUE(Shown());
    Button(2)->Click();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(order, (std::vector<std::string>{"keep", "ran open"}));  // the action runs before it closes
}

TEST_F(ProfilePopupTest, ASecondShowReplacesEverythingAndNoButtonsKeepItOpen) {
    popup->Show("First", {{"A", {}, true}, {"B", {}, true}});
    popup->Show("Second", {});
    EXPECT_EQ(popup->textField->text(), "Second");
    EXPECT_EQ(popup->buttonList->Length(), 0);
    StepFrames(3);
    EXPECT_TRUE(Shown());
}

TEST_F(ProfilePopupTest, ScreenshotsInBothThemes) {
    ASSERT_TRUE(Platform::Render::Renderer::Initialize());
    const fs::path shots = fs::path(TESSERA_BINARY_DIR) / "screenshots";
    fs::create_directories(shots);
    for (const char* theme : {"light", "dark"}) {
        // The theme is chosen before Show and the frames that follow, so the popup is filled and
        // drawn under it; the capture takes its background from the same palette.
        UiPalette::Use(theme);
        popup->Show("Developer profile\nChoose what to do with this session.",
                    {{"Add test currency", {}, false}, {"Reset tutorial", {}, false}, {"Close", {}, true}});
        StepFrames(2);
        Platform::Render::RenderTexture target(Platform::Screen::width(), Platform::Screen::height());
        EXPECT_TRUE(target.Capture(UiPalette::Get("background"))
                        .SavePNG((shots / (std::string("profile_popup_") + theme + ".png")).string()));
    }
    Platform::Render::Renderer::Shutdown();
}

}  // namespace
