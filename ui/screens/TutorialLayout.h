// The tutorial's presentation in the "UI" scene: the canvas tagged "TutorialCanvas" with the
// highlight module's darkening, and the templates of the shipped tutorial steps.
#pragma once

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

class HighlightModule;

namespace TutorialLayout {

inline constexpr const char* ShopIntroTemplate = "Prefabs/Tutorial/ShopIntro";

// Builds the canvas under `parent`; `uiCanvas` is where the screens' highlighters are found.
HighlightModule* Build(Platform::Transform* parent, Platform::Transform* uiCanvas);
void RegisterTemplates();

}  // namespace TutorialLayout
