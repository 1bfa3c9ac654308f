/*
 * Plays the press and release scaling of a button and its release feedback. Pointer down and
 * pointer up each stop the scaling in progress and start their own ScaleTo, with currentCoroutine
 * as the shared handle. The release then asks ButtonFeedback for the sound and the click event.
 */
#include "ui/widgets/UIButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Selectable.h"
#include "ui/widgets/ButtonFeedback.h"

using Platform::float3;

void UIButton::Awake() {
    if (!target) target = gameObject();
}

void UIButton::OnEnable() {
    // A button hidden in the middle of a press comes back at full size.
    if (target) target->transform()->localScale({1, 1, 1});
}

void UIButton::StopScale() {
    if (currentCoroutine) StopCoroutine(currentCoroutine);
    currentCoroutine = {};
}

void UIButton::OnPointerDown(Platform::Ui::PointerEventData&) {
    StopScale();
    isDown = true;
    currentCoroutine = StartCoroutine(ScaleTo({1, 1, 1}, downScale, downTime, downEasing, [this] { currentCoroutine = {}; }));
}

void UIButton::OnPointerUp(Platform::Ui::PointerEventData&) {
    StopScale();
    if (!isDown) return;
    // Springs from the press scale even when the press animation was cut short.
    currentCoroutine = StartCoroutine(ScaleTo(downScale, {1, 1, 1}, upTime, upEasing));
    PlayReleaseFeedback();
}

std::string UIButton::ClickEventName() const {
    std::string method;
    if (auto* button = GetComponent<Platform::Ui::Button>())
        if (button->onClick().GetPersistentEventCount() > 0) method = button->onClick().GetPersistentMethodName(0);
    // A handler registered as "Close" is reported as "Close_clicked".
    if (method == "select" || method.empty()) method = gameObject()->name();
    return method;
}

void UIButton::PlayReleaseFeedback() {
    if (!ButtonFeedback::ServicesReady()) return;
    ButtonFeedback::PlayTap(effectType);
    // An unset session hook gives 0, so an unknown session sends no event.
    if (ButtonFeedback::SessionIndex() == 1) ButtonFeedback::SendFtue(ClickEventName() + "_clicked");
}

// The scales are taken by value because the routine outlives the call that starts it.
Platform::Routine UIButton::ScaleTo(float3 start, float3 targetScale, float duration, Easing::EaseType easeType,
                                    std::function<void()> onComplete) {
    Platform::Transform* t = target ? target->transform() : transform();
    t->localScale(start);
    float elapsed = 0;
    while (elapsed < duration) {
        // An elastic ease passes 1 on its way, so the scale may overshoot the target before it
        // settles.
        const float e = Easing::Evaluate(easeType, elapsed / duration);
        t->localScale({start.x + (targetScale.x - start.x) * e, start.y + (targetScale.y - start.y) * e, 1});
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
    // The loop stops before it evaluates the ease at 1, so the exact end is set here, also for a
    // duration of 0.
    t->localScale(targetScale);
    // Cleared before the callback, so an animation the callback starts keeps its handle.
    currentCoroutine = {};
    if (onComplete) onComplete();
}
