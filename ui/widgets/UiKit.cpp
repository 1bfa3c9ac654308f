/*
 * Builds the interface's common pieces in code: nodes, boxes, labels, buttons, frames, cards, bars
 * and switches. Node creates each object with its rectangle; Box and Label add a graphic and its
 * theme key, and the larger builders combine these and position them with Place or Stretch.
 * Objects belong to the parent passed in, and the returned pointer is for further setup.
 */
#include "ui/widgets/UiKit.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/framework/ReferenceFit.h"
#include "ui/framework/SpriteLoader.h"
#include "ui/framework/UIFadeTransition.h"
#include "ui/framework/UIScaleTransition.h"
#include "ui/widgets/AnimatedToggle.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UiPalette.h"

using Platform::GameObject;
using Platform::float2;
using Platform::Ui::RectTransform;

namespace UiKit {

GameObject* Node(Platform::Transform* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name, parent);
    // A rectangle from the start: a graphic added to an inactive object does not replace it yet.
    go->AddComponent<RectTransform>();
    return go;
}

// Null when the object has no rectangle transform. Place and Stretch use the result unchecked, so
// pass them objects made by Node or otherwise given a RectTransform.
RectTransform* RectOf(GameObject* object) { return dynamic_cast<RectTransform*>(object->transform()); }

// The anchor doubles as the pivot, so the position is the offset between the same point on parent
// and object. With {1, 1} and {-20, -24} the object's top right corner sits 20 left of and 24
// below the parent's.
void Place(GameObject* object, float2 anchor, float2 position, float2 size) {
    auto* r = RectOf(object);
    r->anchorMin(anchor);
    r->anchorMax(anchor);
    r->pivot(anchor);
    r->sizeDelta(size);
    r->anchoredPosition(position);
}

void Stretch(GameObject* object, float inset) {
    auto* r = RectOf(object);
    r->anchorMin({0, 0});
    r->anchorMax({1, 1});
    r->pivot({0.5f, 0.5f});
    // The far corner takes the negated inset: an inset of 10 makes the object 20 smaller than its
    // parent in both directions.
    r->offsetMin({inset, inset});
    r->offsetMax({-inset, -inset});
}

GameObject* Canvas(Platform::Transform* parent, const std::string& name, int sortingOrder) {
    GameObject* go = Node(parent, name);
    auto* canvas = go->AddComponent<Platform::Ui::Canvas>();
    canvas->sortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<Platform::Ui::CanvasScaler>();
    scaler->referenceResolution(ReferenceSize);
    go->AddComponent<Platform::Ui::GraphicRaycaster>();
    // Portrait phones and the desktop window alike: fit whichever side is tighter.
    go->AddComponent<ReferenceFit>();
    return go;
}

Platform::Ui::Image* Box(GameObject* parent, const std::string& name, const std::string& colorKey, const char* sprite) {
    GameObject* go = Node(parent->transform(), name);
    auto* image = go->AddComponent<Platform::Ui::Image>();
    if (sprite) {
        image->sprite(Zelt::UI::SpriteLoader::GetSprite(sprite));
        // Slicing keeps the sprite's borders at their size when the box is stretched.
        image->type(Platform::Ui::Image::Type::Sliced);
    }
    // The key stays on the object beside the colour, which is also set directly so that it is
    // right from the start.
    go->AddComponent<ThemeColor>()->key = colorKey;
    image->color(UiPalette::Get(colorKey));
    return image;
}

Platform::Ui::Text* Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                          const std::string& colorKey, Platform::Render::TextAnchor anchor, bool bold) {
    GameObject* go = Node(parent->transform(), name);
    auto* label = go->AddComponent<Platform::Ui::Text>();
    label->text(text);
    label->fontSize(fontSize);
    label->alignment(anchor);
    label->bold(bold);
    // Text lets touches through, so a label does not block the button it lies on.
    label->raycastTarget(false);
    go->AddComponent<ThemeColor>()->key = colorKey;
    label->color(UiPalette::Get(colorKey));
    return label;
}

Platform::Ui::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                                 const std::string& handlerName, std::function<void()> handler,
                                 const std::string& colorKey, const std::string& textKey, float fontSize) {
    auto* image = Box(parent, name, colorKey, PillSprite);
    GameObject* go = image->gameObject();
    auto* button = go->AddComponent<Platform::Ui::Button>();
    button->targetGraphic(image);
    // The name is not only a label: UIButton::ClickEventName reads it back for the click event.
    button->onClick().AddPersistentListener(handlerName, std::move(handler));
    // Has to sit on the same object as the Button, where ClickEventName looks for it. Its target
    // stays unset, so the whole button scales.
    go->AddComponent<UIButton>();
    auto* text = Label(go, "Label", label, fontSize, textKey, Platform::Render::TextAnchor::MiddleCenter, true);
    Stretch(text->gameObject());
    return button;
}

// Sets up the fade values only; FrameRoot adds the screen's own component to the object returned
// here.
GameObject* FadingFrame(Platform::Transform* parent, const std::string& name) {
    GameObject* go = Node(parent, name);
    Stretch(go);
    go->AddComponent<Platform::Ui::CanvasGroup>();
    auto* fade = go->AddComponent<Zelt::UI::UIFadeTransition>();
    fade->appearStart = 0;
    fade->appearTarget = 1;
    fade->appearData.duration = 0.2f;
    fade->appearData.easeType = Easing::EaseType::QuadOut;
    fade->disappearStart = 1;
    fade->disappearTarget = 0;
    fade->disappearData.duration = 0.15f;
    fade->disappearData.easeType = Easing::EaseType::QuadIn;
    return go;
}

Platform::Ui::Image* Card(GameObject* frame, float2 size) {
    auto* card = Box(frame, "Card", "surface");
    Place(card->gameObject(), Middle, {0, 0}, size);
    auto* scale = card->gameObject()->AddComponent<Zelt::UI::UIScaleTransition>();
    scale->appearStart = {0.85f, 0.85f, 1};
    scale->appearTarget = {1, 1, 1};
    scale->appearData.duration = 0.28f;
    // BackOut runs a little past full size before it settles.
    scale->appearData.easeType = Easing::EaseType::BackOut;
    scale->disappearStart = {1, 1, 1};
    scale->disappearTarget = {0.92f, 0.92f, 1};
    // The same 0.15 s as the fade-out in FadingFrame, so card and frame take equally long to
    // leave.
    scale->disappearData.duration = 0.15f;
    scale->disappearData.easeType = Easing::EaseType::QuadIn;
    return card;
}

Platform::Ui::Text* CardTitle(GameObject* card, const std::string& text, float fontSize, float2 size) {
    auto* title = Label(card, "Title", text, fontSize, "text", Platform::Render::TextAnchor::MiddleCenter, true);
    Place(title->gameObject(), Top, {0, -30}, size);
    return title;
}

Platform::Ui::Button* CloseButton(GameObject* card, std::function<void()> close) {
    auto* button = MakeButton(card, "CloseButton", "X", "Close", std::move(close), "secondary", "secondaryText", 28);
    Place(button->gameObject(), {1, 1}, {-20, -24}, {60, 60});
    return button;
}

Platform::Ui::Image* SpriteIcon(GameObject* parent, const std::string& name,
                                std::shared_ptr<Platform::Render::Sprite> sprite, const std::string& colorKey,
                                float2 anchor, float2 position, float2 size) {
    // No sprite name goes to Box because the sprite is handed over ready-made; the image is
    // therefore not set to sliced either.
    auto* icon = Box(parent, name, colorKey, nullptr);
    icon->sprite(std::move(sprite));
    icon->preserveAspect(true);
    icon->raycastTarget(false);
    Place(icon->gameObject(), anchor, position, size);
    return icon;
}

// Returns the fill and not the track: callers set its fillAmount, while moving or resizing the bar
// means going to its parent.
Platform::Ui::Image* Bar(GameObject* parent, const std::string& name, float2 anchor, float2 position, float2 size,
                         const std::string& trackKey) {
    auto* track = Box(parent, name, trackKey, PillSprite);
    Place(track->gameObject(), anchor, position, size);
    auto* fill = Box(track->gameObject(), "Fill", "primary", nullptr);
    Stretch(fill->gameObject());
    fill->type(Platform::Ui::Image::Type::Filled);
    fill->fillMethod(Platform::Ui::Image::FillMethod::Horizontal);
    fill->fillOrigin(0);
    // Starts empty until a caller sets an amount.
    fill->fillAmount(0);
    return fill;
}

AnimatedToggle* MakeSwitchRow(GameObject* parent, const std::string& name, const std::string& label, float y) {
    auto* row = Box(parent, name, "surfaceAlt");
    // Hangs from the middle of the parent's top edge, so a negative y moves the row down.
    Place(row->gameObject(), {0.5f, 1}, {0, y}, {440, 84});
    auto* text = Label(row->gameObject(), "Label", label, 28, "text", Platform::Render::TextAnchor::MiddleLeft);
    Place(text->gameObject(), {0, 0.5f}, {28, 0}, {280, 60});

    auto* track = Box(row->gameObject(), "Switch", "toggleOff", PillSprite);
    // In the 440 wide row the label covers 28 to 308 and the switch 320 to 416, which leaves 12
    // between them.
    Place(track->gameObject(), {1, 0.5f}, {-24, 0}, {96, 52});
    // The switch colours its own track.
    Platform::Object::DestroyImmediate(track->GetComponent<ThemeColor>());
    // Added before AnimatedToggle, whose Awake looks for a Button on this object to listen to.
    auto* button = track->gameObject()->AddComponent<Platform::Ui::Button>();
    button->targetGraphic(track);
    auto* knob = Box(track->gameObject(), "Knob", "knob", CircleSprite);
    auto* knobRect = RectOf(knob->gameObject());
    // Anchors and pivot at the left edge make the anchored x the gap between the left edges, which
    // is what AnimatedToggle::KnobTarget computes.
    knobRect->anchorMin({0, 0.5f});
    knobRect->anchorMax({0, 0.5f});
    knobRect->pivot({0, 0.5f});
    knobRect->sizeDelta({42, 42});
    // The off position of KnobTarget, matching a toggle that starts with isOn false; on is 96 - 42
    // - 5 = 49.
    knobRect->anchoredPosition({5, 0});
    // Touches on the knob go through to the track, which carries the button.
    knob->raycastTarget(false);

    auto* toggle = track->gameObject()->AddComponent<AnimatedToggle>();
    toggle->backgroundImage = track;
    toggle->toggleImage = knobRect;
    toggle->onColor = UiPalette::Get("toggleOn");
    toggle->offColor = UiPalette::Get("toggleOff");
    // The knob travels 44 units, so a full slide takes about 0.09 s.
    toggle->animationSpeed = 480;
    track->gameObject()->AddComponent<ThemeToggleColors>();
    return toggle;
}

}  // namespace UiKit
