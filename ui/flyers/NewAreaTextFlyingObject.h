// A banner in the middle of the screen announcing a new area: its letters spring in one after
// another, hold, and shrink away.
#pragma once

#include <vector>

#include "ui/flying/FlyingObject.h"

namespace Platform {
class ParticleSystem;
}
namespace Platform::Ui {
class CanvasGroup;
class Text;
}  // namespace Platform::Ui

class NewAreaTextFlyingObject : public FlyingObject<TextFlyingObjectData> {
public:
    static constexpr const char* Asset = "Prefabs/UI/FlyingObjects/NewAreaFlyingText";

    std::vector<Platform::Ui::Text*> textGroup;
    Platform::Ui::CanvasGroup* canvasGroup = nullptr;
    Platform::ParticleSystem* confetti = nullptr;

    // The wait after the letters came in: 0.05 s per character of the first text plus 0.7 s.
    static float HoldSeconds(int characters) { return 0.05f * static_cast<float>(characters) + 0.7f; }
    // The developer console's "new_area_text": a test banner "Test Room" (the console itself is
    // toggled by the console's own command handling).
    static void Text();

protected:
    Platform::Routine Fly(std::shared_ptr<TextFlyingObjectData> data, std::function<void()> onReached) override;
};
