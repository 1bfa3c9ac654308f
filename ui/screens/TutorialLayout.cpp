#include "ui/screens/TutorialLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "shell/tutorial/HighlightModule.h"
#include "shell/tutorial/HighlightUI.h"
#include "shell/tutorial/NextButton.h"
#include "shell/tutorial/TutorialService.h"
#include "ui/framework/SafeArea.h"
#include "ui/shop/ShopLayouts.h"
#include "ui/widgets/UiKit.h"

using Platform::GameObject;
using Platform::Render::TextAnchor;
using namespace UiKit;

namespace {

// Over the screens and their popups, under the splash and the consent menu.
constexpr int TutorialCanvasOrder = 500;
// Below the shop's card at the reference size, whose product list ends 60 units above the
// bottom edge.
constexpr float HintBottom = 6;
constexpr Platform::float2 HintSize{520, 48};

GameObject* BuildShopIntro(Platform::Transform* parent) {
    GameObject* root = Node(parent, "ShopIntroStep");
    Stretch(root);
    auto* highlight = root->AddComponent<HighlightUI>();
    highlight->objects = {{ShopLayouts::ProductsHighlight, false}};

    // The hint sits in the band under the shop's card, inside the safe area: the darkened title
    // and close button above stay in view, and it covers nothing of the lifted product list.
    GameObject* safe = Node(root->transform(), "SafeArea");
    Stretch(safe);
    safe->AddComponent<Zelt::UI::SafeArea>();
    auto* card = Box(safe, "Hint", "surface");
    Place(card->gameObject(), {0.5f, 0}, {0, HintBottom}, {HintSize.x, HintSize.y});
    auto* text = Label(card->gameObject(), "Text", "Buy energy, gold and diamonds here.", 18, "text",
                       TextAnchor::MiddleLeft);
    Place(text->gameObject(), {0, 0.5f}, {14, 0}, {380, 40});
    auto* next = root->AddComponent<NextButton>();
    next->id = "shop_intro_done";
    auto* button = MakeButton(card->gameObject(), "NextButton", "Got it", "Clicked", [next] { next->Clicked(); },
                              "primary", "primaryText", 20);
    Place(button->gameObject(), {1, 0.5f}, {-6, 0}, {104, 40});
    return root;
}

}  // namespace

HighlightModule* TutorialLayout::Build(Platform::Transform* parent, Platform::Transform* uiCanvas) {
    GameObject* canvas = UiKit::Canvas(parent, "TutorialCanvas", TutorialCanvasOrder);
    canvas->tag(TutorialService::CanvasTag);
    auto* module = canvas->AddComponent<HighlightModule>();

    GameObject* darkening = Node(canvas->transform(), "Darkening");
    Stretch(darkening);
    auto* dark = Box(darkening, "Dark", "overlay", nullptr);
    Stretch(dark->gameObject(), -400);
    darkening->SetActive(false);

    module->canvas = uiCanvas;
    module->parent = darkening->transform();
    module->dark = dark->gameObject();
    module->image = dark;
    return module;
}

void TutorialLayout::RegisterTemplates() {
    Platform::Prefab::Register(ShopIntroTemplate, [](Platform::Transform* parent) { return BuildShopIntro(parent); });
}
