// An on/off switch whose knob slides between the two ends of its background, which takes the
// on or off colour. Clicking flips it and raises onChange; SetValue never does.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/UiEvent.h"

namespace Platform::Ui {
class Button;
class Image;
class RectTransform;
}  // namespace Platform::Ui

class AnimatedToggle : public Platform::Behaviour {
public:
    using ChangeEvent = Platform::Ui::UiEvent<bool>;

    Platform::Ui::Image* backgroundImage = nullptr;
    Platform::Color onColor{0.30f, 0.75f, 0.55f, 1};
    Platform::Color offColor{0.75f, 0.76f, 0.80f, 1};
    Platform::Ui::RectTransform* toggleImage = nullptr;
    float animationSpeed = 400;  // canvas units per second
    Platform::Ui::Button* button = nullptr;
    bool isOn = false;
    Platform::RoutineHandle cr;

    bool IsOn() const { return isOn; }
    ChangeEvent& OnChange() { return onChange; }

    void Awake() override;
    void OnDestroy() override;

    void SetValue(bool value);
    void OnClicked();

    // The knob's anchored x for the current value.
    float KnobTarget() const;
    // New on and off colours; the background takes the one for the current value at once.
    void SetColors(const Platform::Color& on, const Platform::Color& off);

private:
    Platform::Routine Animate();
    void ApplyColor();
    ChangeEvent onChange;
};
