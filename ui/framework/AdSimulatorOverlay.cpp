/*
 * Builds the ad overlay's object tree in code and registers that builder as a prefab under
 * AdSimulator::kName. Build puts the simulator and the overlay on one root, links them through
 * simulator->view and stores the child widgets in the overlay's fields. The view methods then push
 * texts, handlers, visibility and banner placement into those widgets. Each of them tests its
 * widget pointer first, so a call for a widget that was not set has no effect.
 */
#include "ui/framework/AdSimulatorOverlay.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Zelt::UI {

using namespace Platform;
using namespace Platform::Ui;
using Zelt::Framework::Services::Ads::AdSimulator;

namespace {

// Uses one point for both anchors and the pivot, so the size is absolute and the position is an
// offset from that point of the parent. Anchor {1, 1} with position {-40, -40} puts the node's top
// right corner 40 units inside the parent's.
RectTransform* Node(const std::string& name, Transform* parent, float2 anchor, float2 size, float2 position = {0, 0}) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin(anchor);
    rt->anchorMax(anchor);
    rt->pivot(anchor);
    rt->sizeDelta(size);
    rt->anchoredPosition(position);
    return rt;
}

// The box is one and a half times as high as the font size, so 48 gives 72; callers that want it
// to fill its parent stretch it afterwards.
Text* Label(const std::string& name, Transform* parent, const std::string& text, float size) {
    auto* rt = Node(name, parent, {0.5f, 0.5f}, {1000, size * 1.5f});
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text(text);
    label->fontSize(size);
    label->alignment(Text::Anchor::MiddleCenter);
    // Keeps the text out of hit tests, so taps are tested against the image beneath it.
    label->raycastTarget(false);
    return label;
}

// The image gives the button its coloured face and its hit area of 300 x 120; the caption is
// stretched over the same box.
Button* MakeButton(const std::string& name, Transform* parent, float2 anchor, float2 position, const std::string& caption,
                   const Color& color) {
    auto* rt = Node(name, parent, anchor, {300, 120}, position);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->color(color);
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic(image);
    auto* label = Label("Label", rt, caption, 48);
    label->rectTransform()->Stretch();
    return button;
}

GameObject* Build(Transform* parent) {
    auto* root = GameObject::Create(AdSimulator::kName, parent);
    auto* rt = root->AddComponent<RectTransform>();
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->offsetMin({0, 0});
    rt->offsetMax({0, 0});
    auto* canvas = root->AddComponent<Canvas>();
    // A nested canvas sorts by its own order only while overrideSorting is on.
    canvas->overrideSorting(true);
    canvas->sortingOrder(AdSimulatorOverlay::kSortingOrder);
    root->AddComponent<CanvasScaler>();
    // A nested canvas needs its own raycaster for its buttons to receive taps.
    root->AddComponent<GraphicRaycaster>();
    auto* simulator = root->AddComponent<AdSimulator>();
    // Added after the canvas, because Awake looks for a Canvas on this same object.
    auto* overlay = root->AddComponent<AdSimulatorOverlay>();
    simulator->view = overlay;

    auto* banner = Node("Banner", rt, {0.5f, 0.f}, {AdSimulatorOverlay::kBannerWidth, AdSimulatorOverlay::kBannerHeight});
    banner->gameObject()->AddComponent<Image>()->color({0.25f, 0.25f, 0.25f, 1});
    Label("BannerText", banner, "Banner Ad", 48)->rectTransform()->Stretch();
    banner->gameObject()->SetActive(false);
    overlay->bannerContainer = banner;

    // Node makes boxes of a fixed size, so the anchors and offsets are overwritten here to fill
    // the root; the pivot stays at the centre.
    auto* video = Node("VideoAd", rt, {0.5f, 0.5f}, {0, 0});
    video->anchorMin({0, 0});
    video->anchorMax({1, 1});
    video->offsetMin({0, 0});
    video->offsetMax({0, 0});
    video->gameObject()->AddComponent<Image>()->color({0.08f, 0.08f, 0.1f, 0.96f});  // takes every tap under it
    overlay->videoAdContainer = video->gameObject();
    overlay->adInformationText = Label("Information", video, "Interstitial", 72);
    overlay->adInformationText->rectTransform()->anchoredPosition({0, 300});
    // The countdown text sits in a container of its own, which SetDurationContainerActive hides
    // without touching the rest of the panel.
    auto* duration = Node("Duration", video, {0.5f, 0.5f}, {400, 200});
    overlay->adDurationContainer = duration->gameObject();
    overlay->adDurationText = Label("DurationText", duration, "0", 120);
    overlay->adDurationText->rectTransform()->Stretch();
    overlay->closeButton = MakeButton("Close", video, {1, 1}, {-40, -40}, "Close", {0.5f, 0.5f, 0.5f, 1});
    // Success and Fail are centred 200 units left and right of the middle; at 300 wide each, they
    // leave a gap of 100 between them.
    overlay->successButton = MakeButton("Success", video, {0.5f, 0.f}, {-200, 200}, "Success", {0.2f, 0.6f, 0.3f, 1});
    overlay->failButton = MakeButton("Fail", video, {0.5f, 0.f}, {200, 200}, "Fail", {0.7f, 0.2f, 0.2f, 1});
    video->gameObject()->SetActive(false);
    return root;
}

}  // namespace

// Has to run before the template is instantiated by name.
void AdSimulatorOverlay::RegisterTemplate() { Prefab::Register(AdSimulator::kName, Build); }

// Copies the sorting layer only; the order set in Build stays. If one of the lookups fails, the
// overlay keeps the layer it has.
void AdSimulatorOverlay::Awake() {
    if (auto* sceneCanvasObject = GameObject::Find("Canvas"))
        if (auto* sceneCanvas = sceneCanvasObject->GetComponent<Canvas>())
            if (auto* own = GetComponent<Canvas>()) own->sortingLayerName(sceneCanvas->sortingLayerName());
}

// Replaces earlier handlers, so binding again for the next ad does not make one click run both. An
// empty handler leaves its button without an action.
void AdSimulatorOverlay::BindButtons(std::function<void()> onClose, std::function<void()> onSuccess,
                                     std::function<void()> onFail) {
    const auto bind = [](Button* button, std::function<void()> handler) {
        if (!button) return;
        button->onClick().RemoveAllListeners();
        if (handler) button->onClick().AddListener(std::move(handler));
    };
    bind(closeButton, std::move(onClose));
    bind(successButton, std::move(onSuccess));
    bind(failButton, std::move(onFail));
}

void AdSimulatorOverlay::SetCloseButtonActive(bool active) {
    if (closeButton) closeButton->gameObject()->SetActive(active);
}

void AdSimulatorOverlay::SetDurationContainerActive(bool active) {
    if (adDurationContainer) adDurationContainer->SetActive(active);
}

void AdSimulatorOverlay::SetDurationText(const std::string& text) {
    if (adDurationText) adDurationText->text(text);
}

void AdSimulatorOverlay::SetInformationText(const std::string& text) {
    if (adInformationText) adInformationText->text(text);
}

void AdSimulatorOverlay::SetBannerActive(bool active) {
    if (bannerContainer) bannerContainer->gameObject()->SetActive(active);
}

void AdSimulatorOverlay::SetVideoPanelActive(bool active) {
    if (videoAdContainer) videoAdContainer->SetActive(active);
}

// Anchors and pivot share the given point, so the banner lies flush with that edge: (0.5, 1) is
// top centre, (0.5, 0) bottom centre. The offset is reset too, or an earlier one would shift it
// away from the edge.
void AdSimulatorOverlay::PlaceBanner(float anchorX, float anchorY) {
    if (!bannerContainer) return;
    bannerContainer->anchorMin({anchorX, anchorY});
    bannerContainer->anchorMax({anchorX, anchorY});
    bannerContainer->pivot({anchorX, anchorY});
    bannerContainer->anchoredPosition({0, 0});
    bannerContainer->sizeDelta({kBannerWidth, kBannerHeight});
}

}  // namespace Zelt::UI
