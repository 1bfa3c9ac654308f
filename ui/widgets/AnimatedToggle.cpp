/*
 * Turns clicks into a flipped value, a recoloured background and a sliding knob. A click goes
 * through SetValue, which stops a slide still under way and starts Animate, or on an inactive
 * object puts knob and colour in place at once. The handle cr keeps two slides from moving the
 * knob at the same time.
 */
#include "ui/widgets/AnimatedToggle.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

void AnimatedToggle::Awake() {
    button = GetComponent<Platform::Ui::Button>();
    if (button) button->onClick().AddListener<&AnimatedToggle::OnClicked>(this);
}

void AnimatedToggle::OnDestroy() {
    if (button) button->onClick().RemoveListener<&AnimatedToggle::OnClicked>(this);
}

float AnimatedToggle::KnobTarget() const {
    if (!isOn) return 5;
    const float bg = backgroundImage ? backgroundImage->rectTransform()->rect().width : 0;
    const float knob = toggleImage ? toggleImage->rect().width : 0;
    // The gap of 5 mirrors the off position: a track 96 wide and a knob 42 wide give 96 - 42 - 5 =
    // 49. This counts on a knob anchored and pivoted at the track's left edge.
    return bg - knob - 5;
}

void AnimatedToggle::ApplyColor() {
    if (backgroundImage) backgroundImage->color(isOn ? onColor : offColor);
}

void AnimatedToggle::SetColors(const Platform::Color& on, const Platform::Color& off) {
    onColor = on;
    offColor = off;
    ApplyColor();
}

void AnimatedToggle::OnClicked() {
    // The value changes before the event goes out, so a listener that reads IsOn() sees the new
    // one.
    SetValue(!isOn);
    onChange.Invoke(isOn);
}

void AnimatedToggle::SetValue(bool value) {
    isOn = value;
    if (cr) StopCoroutine(cr);
    cr = {};
    if (!gameObject()->activeInHierarchy()) {
        if (toggleImage) {
            auto p = toggleImage->anchoredPosition();
            toggleImage->anchoredPosition({KnobTarget(), p.y});
        }
        ApplyColor();
        return;
    }
    cr = StartCoroutine(Animate());
}

Platform::Routine AnimatedToggle::Animate() {
    ApplyColor();
    if (!toggleImage) co_return;
    const float target = KnobTarget();
    const float dir = target - toggleImage->anchoredPosition().x >= 0 ? 1.f : -1.f;
    while (true) {
        auto p = toggleImage->anchoredPosition();
        const float remaining = target - p.x;
        // At speed 480 and 1/60 s a step is 8: from 5 the knob stands at 45 after five steps, and
        // the sixth lands on 49.
        const float step = dir * animationSpeed * Platform::Time::deltaTime();
        // A step that would reach or pass the target lands on it exactly (also a knob already there).
        if (std::fabs(step) >= std::fabs(remaining)) {
            toggleImage->anchoredPosition({target, p.y});
            cr = {};
            co_return;
        }
        toggleImage->anchoredPosition({p.x + step, p.y});
        co_await Platform::Wait::NextFrame();
    }
}
