/*
 * Turns a request to pop up a text at a world point into flight data for the flying-object module.
 * The Show functions project the point through the running session's camera, fill a data object
 * whose asset path picks the template, and pass it to Fly. RegisterTemplates supplies the builders
 * behind the score and combo paths, so those paths must be registered before a flight can be built
 * from them. Without a camera or a module the request is dropped and the caller is not told.
 */
#include "board/flyers/FloatingTextUtils.h"

#include <memory>

#include "board/flyers/ScoreTextFlyingObject.h"
#include "board/record/SessionData.h"
#include "board/session/SessionHost.h"
#include "framework/logging/Dbg.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/TextFlyingObject.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UiKit.h"

using Platform::float2;
using Zelt::Framework::Utils::Dbg;

namespace {

// The board camera's viewport point of a world point; none without a running game.
bool Viewport(Platform::float3 world, Platform::float3& viewport) {
    // Host, session data and camera are checked in turn, since a text may be asked for while no
    // session runs. On false the output point is left unwritten, so callers must return before
    // using it.
    SessionHost* host = SessionHost::Current();
    Platform::Camera* camera = host && host->sessionData ? host->sessionData->camera : nullptr;
    if (!camera) {
        Dbg::LogWarning("No running game to show a text over");
        return false;
    }
    viewport = camera->WorldToViewportPoint(world);
    return true;
}

void Fly(const std::shared_ptr<FlyingObjectData>& data) {
    // Without the module the data is simply released when the caller's shared pointer goes.
    if (auto* module = Zelt::UI::UIManager::GetModule<FlyingObjectModule>()) module->CreateFlyingObject(data, false);
}

void ShowText(const char* assetPath, const std::string& str, Platform::float3 pos, Platform::float3 offset) {
    Platform::float3 viewport;
    if (!Viewport(pos + offset, viewport)) return;
    auto data = std::make_shared<TextFlyingObjectData>();
    data->assetPath = assetPath;
    data->text = str;
    data->startViewportPosition = viewport;
    Fly(data);
}

// A pill behind the text keeps it readable over tiles of any colour.
template <typename TFlight>
Platform::GameObject* BuildText(Platform::Transform* parent, const char* name, float2 size, int fontSize,
                                const char* backKey, const char* colorKey) {
    // TFlight must offer the five fields set at the end: text, canvasGroup, movementScale,
    // movementCurve and alphaCurve. The label starts empty because the flight receives its string
    // with the data.
    Platform::GameObject* go = UiKit::Node(parent, name);
    go->GetComponent<Platform::Ui::RectTransform>()->sizeDelta(size);
    auto* group = go->AddComponent<Platform::Ui::CanvasGroup>();
    auto* back = UiKit::Box(go, "Back", backKey, UiKit::PillSprite);
    back->raycastTarget(false);
    UiKit::Stretch(back->gameObject());
    auto* label = UiKit::Label(go, "Text", "", static_cast<float>(fontSize), colorKey, Platform::Render::TextAnchor::MiddleCenter, true);
    UiKit::Stretch(label->gameObject());
    auto* flight = go->AddComponent<TFlight>();
    flight->text = label;
    flight->canvasGroup = group;
    flight->movementScale = 110;
    // The curve eases from 0 to 1 over 0.8 seconds and is multiplied by movementScale, so a score
    // text halfway up its curve at 0.5 stands 55 units above its start and ends 110 above it.
    flight->movementCurve = Platform::AnimationCurve::EaseInOut(0, 0, 0.8f, 1);
    // Opacity holds at 1 until 0.5 seconds and falls to 0 at 0.9, which is 0.1 seconds after the
    // rise has ended.
    flight->alphaCurve = Platform::AnimationCurve({{0, 1, 0, 0}, {0.5f, 1, 0, 0}, {0.9f, 0, 0, 0}});
    return go;
}

}  // namespace

void FloatingTextUtils::ShowFlyingText(const std::string& str, Platform::float3 pos, Platform::float3 offset) {
    ShowText(TextFlyingObjectData::DefaultAsset, str, pos, offset);
}

void FloatingTextUtils::ShowComboFlyingText(const std::string& str, Platform::float3 pos, Platform::float3 offset) {
    ShowText(ComboFlyingText, str, pos, offset);
}

void FloatingTextUtils::ShowScoreFlyingText(const std::string& str, Platform::float3 pos, Platform::Color color,
                                            Platform::float3 offset) {
    Platform::float3 viewport;
    if (!Viewport(pos + offset, viewport)) return;
    auto data = std::make_shared<ScoreFlyingObjectData>();
    // The data's constructor has already set the default asset, so this assignment is what selects
    // the score template.
    data->assetPath = ScoreFlyingText;
    data->text = str;
    data->color = color;
    data->startViewportPosition = viewport;
    Fly(data);
}

void FloatingTextUtils::RegisterTemplates() {
    Platform::Prefab::Register(ScoreFlyingText, [](Platform::Transform* parent) {
        return BuildText<ScoreTextFlyingObject>(parent, "ScoreFlyingText", {150, 56}, 36, "surface", "text");
    });
    Platform::Prefab::Register(ComboFlyingText, [](Platform::Transform* parent) {
        return BuildText<TextFlyingObject>(parent, "ComboFlyingText", {230, 64}, 40, "primary", "primaryText");
    });
}
