// Building blocks of the screens built by code: rectangles, rounded panels, labels, buttons and
// switch rows in the game's look. Colours are palette keys (UiPalette).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/TextLayout.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform
namespace Platform::Render {
class Sprite;
}  // namespace Platform::Render
namespace Platform::Ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::Ui

class AnimatedToggle;

namespace UiKit {

inline constexpr const char* RoundedSprite = "UI#Rounded";
inline constexpr const char* PillSprite = "UI#Pill";
inline constexpr const char* CircleSprite = "UI#Circle";
// The layout size every screen is designed for; the canvas scales it to the window.
inline constexpr Platform::float2 ReferenceSize{540, 960};
// Anchors the screens place most things by.
inline constexpr Platform::float2 Top{0.5f, 1};
inline constexpr Platform::float2 Bottom{0.5f, 0};
inline constexpr Platform::float2 Middle{0.5f, 0.5f};

// A new object with a rectangle under `parent`.
Platform::GameObject* Node(Platform::Transform* parent, const std::string& name);
Platform::Ui::RectTransform* RectOf(Platform::GameObject* object);
// Anchors both at `anchor`, the pivot too, then the position and size.
void Place(Platform::GameObject* object, Platform::float2 anchor, Platform::float2 position, Platform::float2 size);
// Fills the parent, inset by `inset` on every side.
void Stretch(Platform::GameObject* object, float inset = 0);

// A screen-space canvas scaled from the reference size with a raycaster.
Platform::GameObject* Canvas(Platform::Transform* parent, const std::string& name, int sortingOrder);

Platform::Ui::Image* Box(Platform::GameObject* parent, const std::string& name, const std::string& colorKey,
                         const char* sprite = RoundedSprite);
Platform::Ui::Text* Label(Platform::GameObject* parent, const std::string& name, const std::string& text,
                          float fontSize, const std::string& colorKey,
                          Platform::Render::TextAnchor anchor = Platform::Render::TextAnchor::MiddleCenter,
                          bool bold = false);

// A rounded button with a label: the engine button (its click handler named `handlerName`) and
// the game's press feedback.
Platform::Ui::Button* MakeButton(Platform::GameObject* parent, const std::string& name, const std::string& label,
                                 const std::string& handlerName, std::function<void()> handler,
                                 const std::string& colorKey = "primary", const std::string& textKey = "primaryText",
                                 float fontSize = 30);

// A frame's object: stretched over its parent, with the canvas group a frame needs and a fade
// (FrameRoot in UiFrames.h adds the frame itself).
Platform::GameObject* FadingFrame(Platform::Transform* parent, const std::string& name);

// A centred card that pops in with a small overshoot.
Platform::Ui::Image* Card(Platform::GameObject* frame, Platform::float2 size);

// A card's title along its top edge.
Platform::Ui::Text* CardTitle(Platform::GameObject* card, const std::string& text, float fontSize,
                              Platform::float2 size);

// The round "X" in a card's top right corner; it calls the handler named "Close".
Platform::Ui::Button* CloseButton(Platform::GameObject* card, std::function<void()> close);

// A picture tinted by `colorKey`: `sprite` as the caller resolved it, aspect kept, not a touch target.
Platform::Ui::Image* SpriteIcon(Platform::GameObject* parent, const std::string& name,
                                std::shared_ptr<Platform::Render::Sprite> sprite, const std::string& colorKey,
                                Platform::float2 anchor, Platform::float2 position, Platform::float2 size);

// A bar filled by a fraction (from the left, empty at first) on a pill-shaped track; the fill.
Platform::Ui::Image* Bar(Platform::GameObject* parent, const std::string& name, Platform::float2 anchor,
                         Platform::float2 position, Platform::float2 size, const std::string& trackKey = "surfaceAlt");

// A labelled row with a switch at its right end.
AnimatedToggle* MakeSwitchRow(Platform::GameObject* parent, const std::string& name, const std::string& label,
                              float y);

}  // namespace UiKit
